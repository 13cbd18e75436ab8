// The screens' small answers on game time: a label that counts up to its
// figure, punches and shakes that come back to rest, a rising "-N$", and
// bursts of pieces that live their time, are reused, and never draw from
// the game's own random numbers.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CountUpLabel.h"
#include "game/ui/ParticleBurst.h"
#include "game/ui/UiFeedback.h"

namespace cubedig {
namespace {

// Drives the count-up label, the punch, shake and rise effects and the particle bursts frame by
// frame on a headless canvas, looking at them mid-way and after their end. Tests create a rect
// under the shared canvas, attach the component or pass the rect to a UiFeedback call, then
// advance game time in steps of 0.01 s. Waits are chosen a little before or after a duration, so
// changing a duration means changing the waits that follow it.
constexpr float kFrame = 1.0f / 100.0f;

class ScreenFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    canvas = &e.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>().SetSizeDelta({1920, 1080});
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override { e.Shutdown(); }

  engine::GameObject& Rect(const char* name, engine::Vec2 at) {
    engine::GameObject& go = e.CreateGameObject(name, &canvas->transform());
    auto& r = go.AddComponent<engine::RectTransform>();
    r.SetSizeDelta({300, 200});
    r.SetAnchoredPosition(at);
    return go;
  }
  // Rounds to whole frames, since 0.35 / 0.01 in floats need not be exactly 35 and a plain cast
  // could drop a frame.
  void Seconds(float s) { e.RunFrames(static_cast<int>(std::lround(s / kFrame)), kFrame); }

  // The seed must equal that of the twin engine in the last test, which compares the two random
  // sequences.
  engine::Engine e{5};
  engine::GameObject* canvas = nullptr;
};

TEST_F(ScreenFeedbackTest, ACountReachesItsFigureOnTimeAndOnlyTheLabelLags) {
  struct Case {
    int from, to;
  };
  // Up, down, and the smallest step. For 0 to 1 the label must still read 0 half-way, so the shown
  // figure may not round up to its target early.
  for (const Case c : {Case{0, 1250}, Case{40, 7}, Case{0, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    engine::GameObject& go = Rect("Money", {0, 0});
    auto& label = go.AddComponent<engine::Label>();
    auto& count = go.AddComponent<CountUpLabel>();
    count.prefix = "+";
    count.suffix = "$";
    count.seconds = 1.0f;
    int reached = 0;
    count.onReached = [&] { ++reached; };
    count.CountFrom(c.from, c.to);
    EXPECT_EQ(count.value(), c.to) << "the figure is there at once";
    EXPECT_EQ(label.text(), "+" + std::to_string(c.from) + "$");
    Seconds(0.5f);
    EXPECT_TRUE(count.counting());
    const int mid = count.shown();
    EXPECT_TRUE(c.from < c.to ? (mid >= c.from && mid < c.to) : (mid <= c.from && mid > c.to)) << mid;
    // 0.5 + 0.51 = 1.01 s, one frame past the set second.
    Seconds(0.51f);
    EXPECT_FALSE(count.counting());
    EXPECT_EQ(label.text(), "+" + std::to_string(c.to) + "$");
    EXPECT_EQ(reached, 1);
    Seconds(0.5f);
    EXPECT_EQ(reached, 1) << "reached once";
    e.Destroy(&go);
  }
}

TEST_F(ScreenFeedbackTest, ACountOfNothingShowsAtOnceAndSnapEndsACount) {
  engine::GameObject& go = Rect("Money", {0, 0});
  auto& label = go.AddComponent<engine::Label>();
  auto& count = go.AddComponent<CountUpLabel>();
  count.suffix = "$";
  int reached = 0;
  count.onReached = [&] { ++reached; };
  // With nothing to count, the text and the callback come within the call, without a frame.
  count.CountFrom(0, 0);
  EXPECT_EQ(label.text(), "0$");
  EXPECT_EQ(reached, 1);
  count.CountTo(500);
  Seconds(0.2f);
  // Snap replaces the target and drops the running count without calling onReached, so reached
  // stays at the 1 from the empty count above.
  count.Snap(80);
  EXPECT_EQ(label.text(), "80$");
  EXPECT_EQ(count.value(), 80);
  Seconds(2.0f);
  EXPECT_EQ(label.text(), "80$") << "a snapped count stays put";
  EXPECT_EQ(reached, 1);
}

TEST_F(ScreenFeedbackTest, PunchAndShakeComeBackToRestEvenWhenRepeatedMidWay) {
  engine::GameObject& card = Rect("Card", {120, -40});
  auto& rect = *card.GetComponent<engine::RectTransform>();
  // The punch changes the scale and the shake the anchored position, so both can run on one card
  // without overwriting each other.
  UiFeedback::Punch(card.transform(), 0.2f, 0.3f);
  UiFeedback::Shake(rect, 20.0f, 0.4f);
  Seconds(0.08f);
  EXPECT_GT(card.transform().localScale().x, 1.0f) << "swelling";
  EXPECT_NE(rect.anchoredPosition().x, 120.0f) << "shaking";
  // Again while both still run: they start over from the rest state.
  UiFeedback::Punch(card.transform(), 0.2f, 0.3f);
  UiFeedback::Shake(rect, 20.0f, 0.4f);
  Seconds(0.1f);
  float widest = 0.0f;
  // Samples 40 frames, 0.4 s, of the restarted shake. Had it taken the displaced position as its
  // rest, the card could stray more than 20 from x = 120 or settle somewhere else.
  for (int i = 0; i < 40; ++i) {
    widest = std::max(widest, std::fabs(rect.anchoredPosition().x - 120.0f));
    Seconds(kFrame);
  }
  EXPECT_LE(widest, 20.0f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(card.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 120.0f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -40.0f);
}

TEST_F(ScreenFeedbackTest, TheAmountRisesFadesAndHides) {
  engine::GameObject& go = Rect("Spent", {0, 0});
  auto& label = go.AddComponent<engine::Label>();
  // Starts hidden to show that RiseAndFade activates the object itself; at the end it hides it
  // again.
  go.SetActive(false);
  UiFeedback::RiseAndFade(label, "-60$", {0, 10}, 100.0f, 1.0f);
  EXPECT_TRUE(go.activeSelf());
  EXPECT_EQ(label.text(), "-60$");
  Seconds(0.4f);
  auto* rect = go.GetComponent<engine::RectTransform>();
  // At an even speed the label would be at 10 + 100 * 0.4 = 50 by now; asking for more than 40
  // leaves room for easing.
  EXPECT_GT(rect->anchoredPosition().y, 40.0f);
  EXPECT_FLOAT_EQ(label.alpha(), 1.0f) << "readable for the first half";
  Seconds(0.7f);
  EXPECT_FALSE(go.activeSelf());
}

TEST_F(ScreenFeedbackTest, BurstPiecesLiveTheirTimeAndAreReused) {
  engine::GameObject& go = Rect("Fx", {0, 0});
  auto& burst = go.AddComponent<ParticleBurst>();
  ParticleBurst::Settings s = ParticleBurst::Sparkles();
  s.count = 12;
  s.minLife = 0.3f;
  s.maxLife = 0.5f;
  burst.Burst(s);
  EXPECT_EQ(burst.alive(), 12u);
  EXPECT_EQ(go.transform().childCount(), 12u);
  // 0.2 s is below the shortest life of 0.3, so no piece may be gone. The next wait brings the
  // total to 0.55 s, past the longest life of 0.5.
  Seconds(0.2f);
  EXPECT_EQ(burst.alive(), 12u);
  Seconds(0.35f);
  EXPECT_EQ(burst.alive(), 0u);
  // Spent pieces stay as inactive children, which is what lets the next burst use them without
  // creating more.
  for (engine::Transform* child : go.transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
  burst.Burst(s);
  EXPECT_EQ(go.transform().childCount(), 12u) << "the pieces of the last burst serve again";
  go.SetActive(false);
  EXPECT_EQ(burst.alive(), 0u) << "a hidden burst drops its pieces";
}

TEST_F(ScreenFeedbackTest, BurstsLeaveTheGamesRandomNumbersAlone) {
  // Same seed and no burst: if the burst drew even one number from the engine's generator, the two
  // sequences would be out of step below.
  engine::Engine twin{5};
  engine::GameObject& go = Rect("Fx", {0, 0});
  auto& burst = go.AddComponent<ParticleBurst>();
  burst.Burst(ParticleBurst::Confetti());
  Seconds(0.5f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(e.random().Value(), twin.random().Value());
  // TearDown shuts down only the fixture's engine, so this one is shut down by hand.
  twin.Shutdown();
}

}  // namespace
}  // namespace cubedig
