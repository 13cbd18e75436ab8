// The pieces every video offer shares: the grant at the press, the short
// button lock (a second press restarts it; a paused game does not hold
// it), and the multiplier wheel, which answers once per showing.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GamifiedRVView.h"
#include "game/ui/RVLoadingSprite.h"
#include "game/ui/RewardedOffer.h"

namespace cubedig {
namespace {

constexpr float kFrame = 1.0f / 100.0f;

class RewardedOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    canvas = &e.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override { e.Shutdown(); }

  engine::Button& MakeButton() {
    engine::GameObject& go = e.CreateGameObject("Offer", &canvas->transform());
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::Image>();
    return go.AddComponent<engine::Button>();
  }

  engine::Engine e;
  engine::GameObject* canvas = nullptr;
};

TEST_F(RewardedOfferTest, TheCompletionIsCalledAtOnceWithSuccess) {
  std::vector<bool> calls;
  RewardedOffer::Grant([&](bool ok) { calls.push_back(ok); });
  EXPECT_EQ(calls, std::vector<bool>{true});
  RewardedOffer::Grant(nullptr);  // nothing to call: nothing happens
}

TEST_F(RewardedOfferTest, APressGrantsOnceAndLocksTheButtonForATenth) {
  engine::Button& b = MakeButton();
  int granted = 0;
  RVLoadingSprite& lock = RewardedOffer::Wire(b, [&] { ++granted; });
  e.RunFrames(20, kFrame);  // the lock of being shown has passed
  ASSERT_TRUE(b.interactable());
  b.Press();
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(b.interactable());
  b.Press();  // a double click: the lock takes it
  EXPECT_EQ(granted, 1);
  e.RunFrames(5, kFrame);
  EXPECT_FALSE(b.interactable());
  e.RunFrames(7, kFrame);
  EXPECT_TRUE(b.interactable());
  EXPECT_FALSE(lock.waiting());
  EXPECT_FALSE(lock.subscribed());
  b.Press();
  EXPECT_EQ(granted, 2);
}

TEST_F(RewardedOfferTest, ASecondPressRestartsTheWait) {
  engine::Button& b = MakeButton();
  RVLoadingSprite& lock = RewardedOffer::Lock(b);
  e.RunFrames(20, kFrame);
  lock.PrepareCheckRV();
  e.RunFrames(6, kFrame);  // 0.06 s
  lock.PrepareCheckRV();
  e.RunFrames(6, kFrame);  // 0.12 s after the first, 0.06 after the second
  EXPECT_FALSE(b.interactable());
  e.RunFrames(6, kFrame);
  EXPECT_TRUE(b.interactable());
}

TEST_F(RewardedOfferTest, TheLockRunsOnUnscaledTimeAndRestoresTheIcon) {
  engine::Button& b = MakeButton();
  auto* icon = b.gameObject().GetComponent<engine::Image>();
  icon->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  RVLoadingSprite& lock = RewardedOffer::Lock(b);
  e.RunFrames(20, kFrame);
  e.time().SetTimeScale(0.0f);
  lock.PrepareCheckRV();
  icon->SetColor(engine::Color::Black());
  e.RunFrames(12, kFrame);
  EXPECT_TRUE(b.interactable());
  EXPECT_FLOAT_EQ(icon->color().b, 0.6f);
  // Hidden mid-wait: the wait is dropped, and showing it again locks anew.
  lock.PrepareCheckRV();
  b.gameObject().SetActive(false);
  EXPECT_FALSE(lock.waiting());
  b.gameObject().SetActive(true);
  EXPECT_FALSE(b.interactable());
  e.RunFrames(12, kFrame);
  EXPECT_TRUE(b.interactable());
}

TEST_F(RewardedOfferTest, AButtonItsOwnerSwitchedOffStaysOff) {
  engine::Button& b = MakeButton();
  RVLoadingSprite& lock = RewardedOffer::Lock(b);
  e.RunFrames(20, kFrame);
  b.SetInteractable(false);  // e.g. nothing left to buy
  lock.PrepareCheckRV();
  e.RunFrames(12, kFrame);
  EXPECT_FALSE(b.interactable());
  b.gameObject().SetActive(false);
  b.gameObject().SetActive(true);
  e.RunFrames(12, kFrame);
  EXPECT_FALSE(b.interactable());
  b.SetInteractable(true);
  lock.PrepareCheckRV();
  e.RunFrames(12, kFrame);
  EXPECT_TRUE(b.interactable());
}

class WheelTest : public RewardedOfferTest {
 protected:
  void SetUp() override {
    RewardedOfferTest::SetUp();
    engine::GameObject& go = e.CreateGameObject("Wheel", &canvas->transform());
    go.AddComponent<engine::RectTransform>();
    engine::GameObject& needle = e.CreateGameObject("Cursor", &go.transform());
    cursor = &needle.AddComponent<engine::RectTransform>();
    wheel = &go.AddComponent<GamifiedRVView>();
    wheel->Cursor = cursor;
    wheel->OnClicked.Subscribe([this](int m) { paid.push_back(m); });
  }
  engine::RectTransform* cursor = nullptr;
  GamifiedRVView* wheel = nullptr;
  std::vector<int> paid;
};

TEST_F(WheelTest, MultipliersUnderTheNeedle) {
  struct Case {
    float x;
    int value;
  } cases[] = {{-220, 1}, {-160.5f, 1}, {-160, 2}, {-61, 2}, {-60, 5}, {0, 5}, {59.9f, 5},
               {60, 2},   {159, 2},     {160, 1},  {220, 1}};
  for (const Case& c : cases) EXPECT_EQ(GamifiedRVView::ValueAt(c.x), c.value) << c.x;
}

TEST_F(WheelTest, EachShowingAnswersOnce) {
  e.RunFrames(50, kFrame);  // the needle is swinging
  cursor->SetAnchoredPosition({0, 0});
  wheel->OnRvClick();
  wheel->OnRvClick();
  wheel->OnNoThanks();
  EXPECT_EQ(paid, std::vector<int>{5});
  // The needle stays where it was caught.
  e.RunFrames(50, kFrame);
  EXPECT_FLOAT_EQ(cursor->anchoredPosition().x, 0.0f);

  // Shown again: a new answer, and "no thanks" is 1 wherever the needle is.
  wheel->gameObject().SetActive(false);
  wheel->gameObject().SetActive(true);
  e.RunFrames(30, kFrame);
  wheel->OnNoThanks();
  wheel->OnRvClick();
  EXPECT_EQ(paid, (std::vector<int>{5, 1}));
}

}  // namespace
}  // namespace cubedig
