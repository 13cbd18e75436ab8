/*
 * Checks that the pointer hides after four seconds without movement or clicks and returns on
 * either. Both tests start with one CursorController and the pointer parked at (200, 200), then
 * advance engine time and read the screen's cursor flag.
 */
#include "game/shell/CursorController.h"

#include <gtest/gtest.h>

#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

class CursorControllerTest : public testing::MenuFixture {
 protected:
  CursorControllerTest() {
    Load("GamePlay", [](engine::Engine& e) { e.CreateGameObject("Cursor").AddComponent<CursorController>(); });
    pad().MovePointer({200, 200});
    Frames(2);
  }
  bool Visible() const { return engine.screen().cursorVisible(); }
};

TEST_F(CursorControllerTest, HidesAfterFourQuietSecondsAndReturnsOnMovementOrClick) {
  EXPECT_EQ(engine.screen().cursorLockState(), engine::CursorLockMode::Confined);
  engine.RunSeconds(3.8f);
  EXPECT_TRUE(Visible());
  engine.RunSeconds(0.3f);
  EXPECT_FALSE(Visible());

  pad().MovePointer({240, 260});
  Frames(1);
  EXPECT_TRUE(Visible());
  engine.RunSeconds(4.1f);
  EXPECT_FALSE(Visible());

  pad().ClickPointer({240, 260}, 1);
  Frames(1);
  EXPECT_TRUE(Visible()) << "a click without movement wakes it too";
  // Two seconds before the second click and three after make five, so the pointer still shows only
  // if the click reset the count.
  engine.RunSeconds(2.0f);
  pad().ClickPointer({240, 260}, 2);
  engine.RunSeconds(3.0f);
  EXPECT_TRUE(Visible()) << "the click restarted the four seconds";
}

TEST_F(CursorControllerTest, HidesWhileTheGameIsPaused) {
  engine.time().SetTimeScale(0.0f);
  engine.RunSeconds(4.1f);
  EXPECT_FALSE(Visible());
}

}  // namespace
}  // namespace cubedig
