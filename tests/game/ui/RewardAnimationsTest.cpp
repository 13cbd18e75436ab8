// The reward and fill animations on game time: when icons leave and arrive,
// what the pools hold afterwards, and the fill bar, width cap, spinner and
// layout operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/ContentSizeFitterMaxWidth.h"
#include "game/ui/DynamicFilledImage.h"
#include "game/ui/MovingFx.h"
#include "game/ui/OldGenericRewardAnimator.h"
#include "game/ui/RectTransformExtension.h"
#include "game/ui/Rotate.h"

namespace cubedig {
namespace {

// Runs the real engine in fixed 0.01 s frames and checks UI animations by stepping game time and
// reading state between steps. The fixture builds a canvas, two marker rectangles and one reward
// animator whose icon and label templates are small build functions; each test starts from a fresh
// set. Tests start an animation, advance the clock through Seconds or RunFrames, then compare
// callback counts, pool sizes or geometry. A check placed straight after a call, with no frames
// between, requires that call to have done its work synchronously. Timing checks allow for the
// frame step, because callbacks are seen on whole frames.
constexpr float kFrame = 1.0f / 100.0f;

class RewardAnimationsTest : public ::testing::Test {
 protected:
  // The canvas has to exist before the first Rect call, which parents its object to it. The
  // animator gets its templates and default places here, before a test can start a burst.
  void SetUp() override {
    engine::Log::SetQuiet(true);
    canvas = &e.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    origin = &Rect("Origin", {-600, -300});
    destination = &Rect("Destination", {700, 450});
    engine::GameObject& go = e.CreateGameObject("Animator", &canvas->transform());
    go.AddComponent<engine::RectTransform>();
    animator = &go.AddComponent<OldGenericRewardAnimator>();
    // A template is a name plus a function that fills an empty object. The name matters to the
    // tests: the icon count further down finds icons by "Coin".
    animator->references.BaseItem = {"Coin", [](engine::GameObject& root) {
                                        root.AddComponent<engine::RectTransform>();
                                        root.AddComponent<engine::Image>();
                                      }};
    animator->references.BaseText = {"Amount", [](engine::GameObject& root) {
                                        root.AddComponent<engine::RectTransform>();
                                        root.AddComponent<engine::Label>();
                                      }};
    animator->references.DefaultLayer = &Rect("Idle", {0, 0});
    // Several tests pass nullptr for both origin and destination, so these references are what the
    // animator has to go on in those bursts.
    animator->references.DefaultOrigin = origin;
    animator->references.CashDefaultDestination = destination;
  }
  void TearDown() override { e.Shutdown(); }

  // Makes a 100 x 100 child of the canvas, so it can only be called once SetUp has created the
  // canvas.
  engine::RectTransform& Rect(const char* name, engine::Vec2 at) {
    engine::GameObject& go = e.CreateGameObject(name, &canvas->transform());
    auto& r = go.AddComponent<engine::RectTransform>();
    r.SetSizeDelta({100, 100});
    r.SetAnchoredPosition(at);
    return r;
  }
  double Now() const { return e.time().TimeAsDouble(); }
  // Rounds to whole frames rather than truncating: a float quotient can fall just below the
  // integer, and a plain cast would then lose a frame. 0.35 s gives 35 frames.
  void Seconds(float s) { e.RunFrames(static_cast<int>(std::lround(s / kFrame)), kFrame); }

  engine::Engine e{3};
  engine::GameObject* canvas = nullptr;
  engine::RectTransform* origin = nullptr;
  engine::RectTransform* destination = nullptr;
  OldGenericRewardAnimator* animator = nullptr;
};

// Covers a zero amount, zero icons and a negative icon count. The final callback is counted before
// any frame runs, so it must come from inside AnimateCurrency; a caller waiting on it would
// otherwise hang on an empty reward.
TEST_F(RewardAnimationsTest, NothingToShowRunsTheFinalCallbackAtOnce) {
  struct Case {
    int qty, steps;
  };
  for (const Case c : {Case{0, 10}, Case{250, 0}, Case{250, -3}}) {
    SCOPED_TRACE(::testing::Message() << "qty " << c.qty << " steps " << c.steps);
    int finals = 0, ticks = 0;
    animator->AnimateCurrency(c.qty, c.steps, nullptr, nullptr, {64, 64}, true, true, [&] { ++ticks; },
                              [&] { ++finals; });
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(animator->movingItems(), 0u);
    EXPECT_EQ(animator->movingTexts(), 0u);
    EXPECT_EQ(animator->playingSequences(), 0u);
    // Two seconds is longer than a first icon needs to land, so a tick scheduled by mistake would
    // show up here.
    Seconds(2.0f);
    EXPECT_EQ(ticks, 0);
  }
}

// Icons leave 0.1 s apart, the gap shrinking by 0.005 s each, until from
// the 21st on they leave together; later icons fly faster, down to 0.1 s.
TEST_F(RewardAnimationsTest, ThirtyIconsArriveOnTheirScheduleAndReturnToThePool) {
  EXPECT_NEAR(OldGenericRewardAnimator::LaunchTime(0), 0.3f, 1e-6f);
  EXPECT_NEAR(OldGenericRewardAnimator::LaunchTime(1), 0.4f, 1e-6f);
  // The gaps 0.1, 0.095 ... 0.005 add up to 1.05 s over the first twenty steps, and 0.3 + 1.05 =
  // 1.35. Every later icon shares that launch time.
  EXPECT_NEAR(OldGenericRewardAnimator::LaunchTime(29), 1.35f, 1e-5f);
  EXPECT_NEAR(OldGenericRewardAnimator::FlightTime(29), 0.12f, 1e-6f);
  // The first flight lasts 0.7 s and the thirtieth 0.12 s, a drop of 0.02 s per icon. Carried on
  // to index 40 that would be negative, hence the floor of 0.1 s.
  EXPECT_NEAR(OldGenericRewardAnimator::FlightTime(40), 0.1f, 1e-6f);

  const float delay = 0.25f;
  const double start = Now();
  std::vector<double> arrivals;
  int finals = 0;
  animator->AnimateCurrency(300, 30, nullptr, nullptr, {64, 64}, false, true,
                            [&] { arrivals.push_back(Now() - start); }, [&] { ++finals; }, delay);
  EXPECT_EQ(animator->movingItems(), 30u);
  Seconds(3.0f);
  ASSERT_EQ(arrivals.size(), 30u);
  // Later icons leave later but fly faster: the arrivals interleave.
  std::vector<double> expected;
  for (int i = 0; i < 30; ++i)
    expected.push_back(delay + OldGenericRewardAnimator::LaunchTime(i) + OldGenericRewardAnimator::FlightTime(i));
  // Launch order is not arrival order: before the delay, index 20 lands at 1.35 + 0.3 = 1.65 s but
  // index 29 at 1.35 + 0.12 = 1.47 s. The recorded times are in arrival order, so the expected
  // ones must be sorted to match.
  std::sort(expected.begin(), expected.end());
  for (size_t i = 0; i < 30; ++i) EXPECT_NEAR(arrivals[i], expected[i], 2 * kFrame) << "arrival " << i;
  // Index 0 still lands first, at 1.0 s plus the delay; index 1 follows at 0.4 + 0.68 = 1.08 s.
  EXPECT_NEAR(arrivals.front(), delay + 0.3 + 0.7, 2 * kFrame);
  EXPECT_NE(std::find_if(arrivals.begin(), arrivals.end(),
                         [&](double t) { return std::abs(t - (delay + 1.35 + 0.12)) < 2 * kFrame; }),
            arrivals.end())
      << "the thirtieth leaves at 1.35 s and flies 0.12 s";
  EXPECT_EQ(finals, 1);
  EXPECT_EQ(animator->movingItems(), 0u);
  EXPECT_EQ(animator->readyItems(), 30u);
  EXPECT_EQ(animator->playingSequences(), 0u);

  // The pool serves the next burst: nothing new is made.
  animator->AnimateCurrency(50, 10, nullptr, nullptr, {64, 64}, false, true, nullptr, nullptr);
  // Ready and moving together count every icon ever made, so a burst of 10 that built new ones
  // instead of drawing on the 30 would push the sum above 30.
  EXPECT_EQ(animator->readyItems() + animator->movingItems(), 30u);
}

TEST_F(RewardAnimationsTest, IconsFlyIntoTheDestinationAndTheLabelRisesAndFades) {
  animator->AnimateCurrency(250, 3, origin, destination, {64, 64}, true, true, nullptr, nullptr);
  ASSERT_EQ(animator->movingTexts(), 1u);
  engine::Label* label = nullptr;
  // The label is still inactive here, so the search has to include inactive objects.
  for (engine::Label* l : e.FindObjectsOfType<engine::Label>(true)) label = l;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "+ 250");
  EXPECT_FALSE(label->gameObject().activeSelf()) << "hidden until half a second in";
  Seconds(0.1f);
  int shown = 0;
  for (engine::Image* img : e.FindObjectsOfType<engine::Image>()) shown += img->gameObject().name() == "Coin";
  EXPECT_EQ(shown, 3) << "the icons show as they burst out";
  Seconds(0.5f);
  EXPECT_TRUE(label->gameObject().activeSelf());
  // Just before the first icon lands it is nearly at the counter.
  Seconds(0.35f);
  const engine::Vec3 target = destination->transform().position();
  float nearest = 1e9f;
  for (engine::Image* img : e.FindObjectsOfType<engine::Image>())
    nearest = std::min(nearest, glm::length(img->transform().position() - target));
  EXPECT_LT(nearest, 40.0f);
  Seconds(2.0f);
  EXPECT_NEAR(label->alpha(), 0.0f, 1e-3f) << "faded out";
  EXPECT_EQ(animator->readyTexts(), 1u);
}

// Clear completes what is playing: its ticks and its final callback run,
// and every item is back in its pool once.
TEST_F(RewardAnimationsTest, ClearEndsEveryAnimationAndReturnsEachItemOnce) {
  int ticks = 0, finals = 0;
  animator->AnimateCurrency(100, 8, nullptr, nullptr, {64, 64}, true, true, [&] { ++ticks; }, [&] { ++finals; });
  animator->AnimateCurrency(100, 4, nullptr, nullptr, {64, 64}, true, true, [&] { ++ticks; }, [&] { ++finals; });
  // Still before the first launch at 0.3 s, so no icon has landed and all 8 + 4 ticks counted
  // below must come from Clear itself.
  Seconds(0.2f);
  animator->Clear();
  EXPECT_EQ(ticks, 12);
  EXPECT_EQ(finals, 2);
  EXPECT_EQ(animator->movingItems(), 0u);
  // The bursts overlap, so the second could not reuse the first one's icons: 12 icons and 2 labels
  // exist. A higher count would mean an item was returned twice, and later handed to two
  // animations at once.
  EXPECT_EQ(animator->readyItems(), 12u);
  EXPECT_EQ(animator->readyTexts(), 2u);
  EXPECT_EQ(animator->playingSequences(), 0u);
  Seconds(2.0f);
  EXPECT_EQ(ticks, 12) << "nothing runs twice";
  EXPECT_EQ(finals, 2);
}

TEST_F(RewardAnimationsTest, TheFirstAnimatorIsTheOneAndLaterOnesRemoveThemselves) {
  EXPECT_EQ(OldGenericRewardAnimator::Instance(e), animator);
  engine::GameObject& second = e.CreateGameObject("Second", &canvas->transform());
  second.AddComponent<OldGenericRewardAnimator>();
  // The duplicate needs a frame to remove itself; only then can the lookup by name come back
  // empty.
  e.RunFrames(1, kFrame);
  EXPECT_EQ(OldGenericRewardAnimator::Instance(e), animator);
  EXPECT_EQ(e.Find("Second"), nullptr);
}

TEST_F(RewardAnimationsTest, AFlyingCoinBurstsOutThenLandsAndHides) {
  engine::RectTransform& coin = Rect("FlyingCoin", {0, 0});
  auto& fx = coin.gameObject().AddComponent<MovingFx>();
  int done = 0;
  fx.Emit({500, 400}, [&] { ++done; });
  EXPECT_FLOAT_EQ(coin.transform().localScale().x, 0.0f);
  // The phases add up to 1.45 s, and this stops one frame short, at 1.44 s, where the callback
  // must not have run. The next 0.3 s leave room for it to finish.
  Seconds(0.05f + 0.2f + 0.7f + 0.5f - 0.01f);
  EXPECT_EQ(done, 0);
  Seconds(0.3f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(coin.gameObject().activeSelf());
  EXPECT_NEAR(coin.anchoredPosition().x, 500.0f, 1e-3f);
  EXPECT_NEAR(coin.anchoredPosition().y, 400.0f, 1e-3f);
}

TEST_F(RewardAnimationsTest, ANewFillStopsTheOneInFlightAndGoesOnFromThere) {
  engine::RectTransform& bar = Rect("Bar", {0, 0});
  auto& image = bar.gameObject().AddComponent<engine::Image>();
  image.SetFillAmount(0.0f);
  auto& fill = bar.gameObject().AddComponent<DynamicFilledImage>();
  fill.SetFill(1.0f, 1.0f, true);  // linear
  Seconds(0.5f);
  const float halfway = fill.FillAmount();
  EXPECT_NEAR(halfway, 0.5f, 0.02f);
  int done = 0;
  // Replaces the running fill at about 0.5. One frame later the bar must be between 0.4 and the
  // halfway value: a restart from either end, or the old fill still pushing upward, falls outside.
  fill.SetFill(0.0f, 0.5f, [&] { ++done; });
  Seconds(0.01f);
  EXPECT_LE(fill.FillAmount(), halfway) << "goes on from where the first stopped";
  EXPECT_GT(fill.FillAmount(), 0.4f);
  Seconds(0.6f);
  EXPECT_NEAR(fill.FillAmount(), 0.0f, 1e-4f);
  EXPECT_EQ(done, 1);
  // A negative duration is an instant fill, not a clock running backwards.
  fill.SetFill(0.8f, -2.0f);
  Seconds(0.02f);
  EXPECT_NEAR(fill.FillAmount(), 0.8f, 1e-4f);
  // With a callback and no time, the fill takes fill + 1 seconds.
  fill.SetFill(0.5f, [&] { ++done; });
  Seconds(1.4f);
  EXPECT_EQ(done, 1);
  Seconds(0.2f);
  EXPECT_EQ(done, 2);
  // Read back without running a frame, so the setter must write to the image directly.
  fill.SetFillAmount(0.3f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f);
}

TEST_F(RewardAnimationsTest, ALabelGrowsWithItsTextUpToTheCapAndStaysThere) {
  engine::RectTransform& r = Rect("Capped", {0, 0});
  auto& label = r.gameObject().AddComponent<engine::Label>();
  label.SetFontSize(40);
  auto& fitter = r.gameObject().AddComponent<engine::ContentSizeFitter>();
  fitter.horizontalFit = engine::FitMode::PreferredSize;
  auto& cap = r.gameObject().AddComponent<ContentSizeFitterMaxWidth>();
  cap.maxWidth = 300.0f;
  label.SetText("Hi");
  e.RunFrames(2, kFrame);
  const float small = r.rect().width;
  EXPECT_LT(small, 300.0f);
  EXPECT_GT(small, 0.0f);
  label.SetText("A much longer line of text than the cap allows");
  e.RunFrames(2, kFrame);
  EXPECT_FLOAT_EQ(r.rect().width, 300.0f);
  // At the cap the fitter is switched off, otherwise it would size the box to the long text again.
  // The short text afterwards checks that this is not permanent: the width must come back to its
  // first value.
  EXPECT_EQ(fitter.horizontalFit, engine::FitMode::Unconstrained);
  label.SetText("Hi");
  e.RunFrames(2, kFrame);
  EXPECT_NEAR(r.rect().width, small, 0.5f);
}

TEST_F(RewardAnimationsTest, TheSpinnerTurnsByItsRateTimesItsSpeed) {
  engine::GameObject& go = e.CreateGameObject("Spinner");
  auto& spin = go.AddComponent<Rotate>();
  spin.eulerAngles = {0, 0, 90};
  spin.speed = 2.0f;
  e.RunFrames(50, kFrame);  // half a second
  // 90 degrees per second x speed 2 x 0.5 s = 90 degrees.
  EXPECT_NEAR(go.transform().localEulerAngles().z, 90.0f, 0.5f);
}

TEST_F(RewardAnimationsTest, LayoutOperationsKeepTheRectangleWhereItIs) {
  engine::RectTransform& r = Rect("Box", {100, 50});
  r.SetSizeDelta({200, 100});
  e.RunFrames(1, kFrame);
  const auto before = r.GetWorldCorners();
  // Each pass moves the pivot away and then back to the centre. Corner 0 is compared after the
  // first move and corner 2 after the second, both against the corners taken before the loop, so
  // drift would build up and show.
  for (const engine::Vec2 pivot : {engine::Vec2{0, 0}, engine::Vec2{1, 1}, engine::Vec2{0.25f, 0.75f}}) {
    RectTransformExtension::SetPivot(r, pivot);
    const auto after = r.GetWorldCorners();
    EXPECT_NEAR(glm::length(after[0] - before[0]), 0.0f, 1e-3f);
    RectTransformExtension::SetPivot2(r, {0.5f, 0.5f});
    EXPECT_NEAR(glm::length(r.GetWorldCorners()[2] - before[2]), 0.0f, 1e-3f);
  }
  struct Preset {
    AnchorPresets preset;
    engine::Vec2 min, max;
  };
  const Preset presets[] = {{AnchorPresets::TopLeft, {0, 1}, {0, 1}},
                            {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
                            {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
                            {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
                            {AnchorPresets::StretchAll, {0, 0}, {1, 1}}};
  for (const Preset& p : presets) {
    // The same rectangle goes through all presets, so each must overwrite both anchors fully. The
    // two numbers become the anchored position, even for stretching presets.
    RectTransformExtension::SetAnchor(r, p.preset, 12, -7);
    EXPECT_EQ(r.anchorMin(), p.min);
    EXPECT_EQ(r.anchorMax(), p.max);
    EXPECT_EQ(r.anchoredPosition(), engine::Vec2(12, -7));
  }
  RectTransformExtension::SetAnchor(r, AnchorPresets::MiddleCenter);
  RectTransformExtension::SetLeft(r, 5);
  EXPECT_FLOAT_EQ(r.offsetMin().x, 5.0f);
  RectTransformExtension::SetTop(r, 9);
  // The top inset counts inward from the parent's edge while offsetMax grows upward, so 9 is
  // stored as -9. The left inset keeps its sign.
  EXPECT_FLOAT_EQ(r.offsetMax().y, -9.0f);
}

// A point of a long list comes to the middle of the view; the axis where
// the content fits keeps its place; past the ends it clamps.
TEST_F(RewardAnimationsTest, FocusBringsAPointOfTheContentToTheMiddleOfTheView) {
  engine::RectTransform& view = Rect("View", {0, 0});
  view.SetSizeDelta({400, 200});
  engine::GameObject& contentGo = e.CreateGameObject("Content", &view.transform());
  auto& content = contentGo.AddComponent<engine::RectTransform>();
  // With pivot and anchors at the lower left, a point's x is simply its distance from the
  // content's left edge.
  content.SetPivot({0, 0});
  content.SetAnchors({0, 0}, {0, 0});
  content.SetSizeDelta({2400, 200});
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  scroll.content = &content;
  scroll.vertical = false;
  e.RunFrames(1, kFrame);
  struct Case {
    float x, want;
  };
  // The view is 400 wide and the content 2400, leaving 2000 to scroll, so the position is (x -
  // 200) / 2000. 1200 gives 0.5 and 700 gives 0.25; 2300 gives 1.05, which clamps to 1. Vertically
  // the content equals the view, so the range there is zero and must not be divided by.
  for (const Case c : {Case{1200, 0.5f}, Case{200, 0.0f}, Case{2300, 1.0f}, Case{700, 0.25f}}) {
    RectTransformExtension::FocusAtPoint(scroll, {c.x, 100});
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), c.want, 1e-3f) << "point " << c.x;
  }
}

}  // namespace
}  // namespace cubedig
