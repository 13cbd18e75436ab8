/*
 * Runs a countdown in a headless scene and reads what its label shows as simulated time passes.
 * The fixture builds a label reading "10" under the countdown's object, and one frame then lets
 * the component find it. The tests cover the three ways a countdown stops: running out, a tap, and
 * destruction of its object.
 */
#include "game/flow/CountDown.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/foundation/DelayAction.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

class CountDownTest : public testing::MenuFixture {
 protected:
  CountDownTest() {
    Load("GamePlay", [this](engine::Engine& e) {
      engine::GameObject& go = e.CreateGameObject("CountDown", &canvas->transform());
      go.AddComponent<engine::RectTransform>();
      label = &e.CreateGameObject("Timer", &go.transform()).AddComponent<engine::Label>();
      label->SetText("10");
      countDown = &go.AddComponent<CountDown>();
    });
    Frames(1);
  }
  engine::Label* label = nullptr;
  CountDown* countDown = nullptr;
};

TEST_F(CountDownTest, FirstLabelReadsNineAfterOneSecondThenCountsDownToTimesUp) {
  EXPECT_EQ(countDown->_timer.Get(), label) << "found among its children";
  EXPECT_EQ(label->text(), "10") << "nothing shown before the first second";
  // The extra 0.05 s puts each check just past a tick instead of on it. The stops fall near 1, 5
  // and 10 seconds, so the label reads 10 - 1 = 9, 10 - 5 = 5 and then the end text.
  engine.RunSeconds(1.05f);
  EXPECT_EQ(label->text(), "9\ntap to skip");
  engine.RunSeconds(4.0f);
  EXPECT_EQ(label->text(), "5\ntap to skip");
  engine.RunSeconds(5.2f);
  EXPECT_EQ(label->text(), "TIME'S UP");
  EXPECT_EQ(label->color(), engine::Color::White()) << "only a skip turns it yellow";
  EXPECT_EQ(countDown->delay(), nullptr) << "the timer is gone";
}

TEST_F(CountDownTest, ATapTurnsTheLabelYellowAndEndsAtOnce) {
  engine.RunSeconds(2.5f);
  pad().ClickPointer({400, 300});
  Frames(2);
  EXPECT_EQ(label->text(), "TIME'S UP");
  EXPECT_GT(label->color().r, 0.9f);
  EXPECT_GT(label->color().g, 0.8f);
  EXPECT_LT(label->color().b, 0.1f);
  // With the 2.5 s before the tap this passes the full ten seconds, so a timer still running would
  // have changed the text.
  engine.RunSeconds(9.0f);
  EXPECT_EQ(label->text(), "TIME'S UP") << "no tick after the skip";
}

TEST_F(CountDownTest, DestroyingTheCountdownStopsItsTimer) {
  engine.RunSeconds(1.5f);
  engine.Destroy(&countDown->gameObject());
  // Long enough for the whole countdown to have ended had its timer outlived the object.
  engine.RunSeconds(10.0f);
  EXPECT_EQ(engine.Find("Delayer Ended"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<DelayAction>(true), nullptr);
}

}  // namespace
}  // namespace cubedig
