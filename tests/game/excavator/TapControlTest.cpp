// Tap steering: direction towards the target, the stop distance, the arrow.

#include <gtest/gtest.h>

#include "game/excavator/TapControl.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

// Drives TapControl by hand: a test sets currentTarget, calls Steer with the head's position, then
// reads the direction and the arrow's transform. The arrow and its tip are created and assigned
// before the first frame. A target of (0, 0) stands for no target, which is also what StopControl
// leaves behind.
class TapControlTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    engine::GameObject& go = e.CreateGameObject("Tap");
    tap = &go.AddComponent<TapControl>();
    arrow = &e.CreateGameObject("Arrow").transform();
    e.CreateGameObject("Tip", arrow);
    tap->wayTrajectory = arrow;
    e.RunFrames(1, 0.02f);
  }
  TapControl* tap = nullptr;
  engine::Transform* arrow = nullptr;
};

TEST_F(TapControlTest, SteersTowardsTheTargetAndStopsClose) {
  // A 3-4-5 triangle: the direction is the unit vector (0.6, 0.8), and the arrow's z scale is the
  // distance, 5.
  tap->currentTarget = {3.0f, 4.0f};
  tap->Steer({0.0f, 0.0f});
  EXPECT_NEAR(tap->Direction().x, 0.6f, 1e-6f);
  EXPECT_NEAR(tap->Direction().y, 0.8f, 1e-6f);
  EXPECT_NEAR(arrow->localScale().z, 5.0f, 1e-5f);
  EXPECT_EQ(arrow->GetChild(0)->localPosition(), engine::Vec3(-0.42f, 0, 0.5f)) << "target right of the head";
  tap->currentTarget = {-1.0f, 0.0f};
  tap->Steer({0.0f, 0.0f});
  EXPECT_EQ(arrow->GetChild(0)->localPosition(), engine::Vec3(0.42f, 0, 0.5f));

  tap->currentTarget = {1.04f, 1.0f};
  tap->Steer({1.0f, 1.0f});
  EXPECT_EQ(tap->Direction(), engine::Vec2(0.0f)) << "0.04 from the target the arm stops";
}

TEST_F(TapControlTest, NoTargetAndStop) {
  // The direction set here must survive Steer, since no target was given.
  tap->direction = {1.0f, 0.0f};
  tap->Steer({5.0f, 5.0f});
  EXPECT_EQ(tap->Direction(), engine::Vec2(1.0f, 0.0f)) << "no target: nothing changes";
  // Target and arrow are moved off zero first; otherwise the resets by StopControl would not show.
  tap->currentTarget = {2.0f, 2.0f};
  arrow->SetLocalPosition({3, 3, 3});
  tap->StartControl();
  EXPECT_TRUE(tap->canControl);
  tap->StopControl();
  EXPECT_FALSE(tap->canControl);
  EXPECT_EQ(tap->currentTarget, engine::Vec2(0.0f));
  EXPECT_EQ(tap->direction, engine::Vec2(0.0f));
  EXPECT_EQ(arrow->localPosition(), engine::Vec3(0.0f));
}

}  // namespace
}  // namespace cubedig::testing
