// The reward burst: nothing to show ends at once, icons arrive one after
// another on the schedule the counters tick by, the pools are reused, and
// clearing ends an animation with all its arrivals.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/OldGenericRewardAnimator.h"

namespace cubedig {
namespace {

// Runs OldGenericRewardAnimator inside a headless engine scene and checks its callbacks and its
// icon pool at chosen moments of a burst. The fixture's scene builder creates the animator, its
// two prefabs and the end points; the tests start bursts with AnimateCurrency and move time on in
// fixed steps of 0.01 s. The scene has to be loaded before a burst starts, because the pointers
// the tests use are filled while it is built. Counts of ticks, finals and icons made are then
// compared with the expected schedule.
constexpr float kDt = 1.0f / 100.0f;

class RewardAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    e.RegisterScene("S", [this](engine::Scene&) {
      engine::GameObject& root = e.CreateGameObject("Animator");
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<engine::Canvas>();
      auto& a = root.AddComponent<OldGenericRewardAnimator>();
      a.references.BaseItem = engine::Prefab{"Icon", [this](engine::GameObject& go) {
        go.AddComponent<engine::RectTransform>();
        go.AddComponent<engine::Image>();
        // Counts icons built from the prefab, not icons shown, so a burst served from the pool
        // leaves it unchanged.
        ++made;
      }};
      a.references.BaseText = engine::Prefab{"Text", [](engine::GameObject& go) {
        go.AddComponent<engine::RectTransform>();
        go.AddComponent<engine::Label>();
      }};
      from = &e.CreateGameObject("From", &root.transform()).AddComponent<engine::RectTransform>();
      to = &e.CreateGameObject("To", &root.transform()).AddComponent<engine::RectTransform>();
      to->SetAnchoredPosition({300, 200});
      animator = &a;
    });
    e.LoadSceneImmediate("S");
  }
  // Adding 0.5 before the cut rounds to the nearest frame: 1.17 s gives 117 frames even if the
  // float division lands just under 117.
  void Seconds(float s) { e.RunFrames(static_cast<int>(s / kDt + 0.5f), kDt); }

  engine::Engine e;
  OldGenericRewardAnimator* animator = nullptr;
  engine::RectTransform* from = nullptr;
  engine::RectTransform* to = nullptr;
  int made = 0;
};

TEST_F(RewardAnimatorTest, NothingToShowEndsAtOnce) {
  // Either a zero amount or a zero icon count is enough to finish inside the call: no frame runs
  // here, yet both final callbacks have been made.
  int finals = 0;
  animator->AnimateCurrency(0, 5, from, to, 64, true, true, {}, [&] { ++finals; });
  animator->AnimateCurrency(100, 0, from, to, 64, true, true, {}, [&] { ++finals; });
  EXPECT_EQ(finals, 2);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(animator->playing(), 0);
}

TEST_F(RewardAnimatorTest, TheScheduleOfLeavingAndFlying) {
  // From the 21st icon on they leave together; later ones fly faster.
  EXPECT_NEAR(OldGenericRewardAnimator::LeaveTime(29, 0.0f), 1.35f, 1e-5f);
  EXPECT_NEAR(OldGenericRewardAnimator::FlightTime(29), 0.12f, 1e-5f);
  // The first icon leaves 0.3 s after the given delay: 0.5 + 0.3 = 0.8.
  EXPECT_NEAR(OldGenericRewardAnimator::LeaveTime(0, 0.5f), 0.8f, 1e-6f);
  // Flight time falls by 0.02 s per icon from 0.7, so icon 29 takes 0.7 - 0.58 = 0.12. Icon 40
  // would come out at -0.1, and the floor of 0.1 holds instead.
  EXPECT_NEAR(OldGenericRewardAnimator::FlightTime(40), 0.1f, 1e-6f);
}

TEST_F(RewardAnimatorTest, IconsArriveOneByOneAndGoBackToThePool) {
  int ticks = 0, finals = 0;
  // Arrivals at 0.2 + 0.3 + 0.7 = 1.2, 0.6 + 0.68 = 1.28 and 0.695 + 0.66 = 1.355 s.
  animator->AnimateCurrency(250, 3, from, to, 64, true, true, [&] { ++ticks; }, [&] { ++finals; }, 0.2f);
  // The icons are taken during the call itself, before the first frame.
  EXPECT_EQ(made, 3);
  EXPECT_EQ(animator->movingItems(), 3);
  // The checks sit between the arrivals: 1.17, 1.23, 1.30 and 1.40 s against 1.2, 1.28 and 1.355.
  // A change to the schedule needs these waits moved with it.
  Seconds(1.17f);
  EXPECT_EQ(ticks, 0);
  Seconds(0.06f);
  EXPECT_EQ(ticks, 1);
  Seconds(0.07f);
  EXPECT_EQ(ticks, 2);
  Seconds(0.1f);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(finals, 0) << "the label still rises";
  Seconds(1.5f);
  EXPECT_EQ(finals, 1);
  EXPECT_EQ(animator->movingItems(), 0);
  EXPECT_EQ(animator->readyItems(), 3);

  // The pooled icons serve the next burst.
  animator->AnimateCurrency(10, 2, from, to, 64, false, true);
  EXPECT_EQ(made, 3);
  // Two of the three pooled icons are out again, which leaves one.
  EXPECT_EQ(animator->readyItems(), 1);
}

TEST_F(RewardAnimatorTest, ClearingEndsEveryAnimationWithAllItsArrivals) {
  int ticks = 0, finals = 0;
  animator->AnimateCurrency(5, 4, from, to, 64, true, true, [&] { ++ticks; }, [&] { ++finals; });
  // No icon can have landed yet, as the first needs at least 0.3 + 0.7 = 1.0 s. The four ticks
  // below therefore come from Clear itself.
  Seconds(0.5f);
  animator->Clear();
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(finals, 1);
  EXPECT_EQ(animator->playing(), 0);
  EXPECT_EQ(animator->movingItems(), 0);
  EXPECT_EQ(animator->readyItems(), 4);
  Seconds(2.0f);
  EXPECT_EQ(ticks, 4) << "nothing runs on after the clear";
  EXPECT_EQ(finals, 1);
}

}  // namespace
}  // namespace cubedig
