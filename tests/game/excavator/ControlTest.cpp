// The arm driver's velocity rule, as a table and through virtual input.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "game/excavator/Control.h"
#include "game/excavator/InputController.h"
#include "game/run/MoveDirection.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

// Checks how stick, device keys and game state become a head velocity, first as a pure function
// over a table and then on a live body. Each table row holds the inputs, whether a velocity is
// written at all, and the expected vector for a base speed of 2. The live tests reach the head
// through the joystick, virtual input and canMove, so the joystick and the body must be attached
// before frames run.
struct VelocityCase {
  const char* name;
  Control::Inputs in;
  bool sets;
  engine::Vec3 velocity;
};

// Builds a joystick case. Fields not set here keep the defaults of Inputs, so these rows rely on
// the keys and the kinematic flag being off by default.
Control::Inputs Stick(engine::Vec2 d, bool canMove = true, float m = 1.0f) {
  Control::Inputs in;
  in.direction = d;
  in.canMove = canMove;
  in.multiplier = m;
  return in;
}
Control::Inputs Keys(bool l, bool r, bool u, bool d, engine::Vec3 moveVector = engine::Vec3(0)) {
  Control::Inputs in;
  in.canMove = true;
  in.left = l;
  in.right = r;
  in.up = u;
  in.down = d;
  in.moveVector = moveVector;
  // If the stick leaked into a key row it would add (0.6, -1.8) at speed 2, and the expected
  // velocity would be missed.
  in.direction = {0.3f, -0.9f};  // the joystick is ignored once a device speaks
  return in;
}

// One axis of a diagonal at speed 2: 2 divided by the square root of 2, about 1.414.
const float kR2 = std::sqrt(2.0f);

class VelocityTable : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(VelocityTable, Rule) {
  const VelocityCase& c = GetParam();
  // Starts from an impossible value, so a component that the rule forgets to write shows up, z
  // included.
  engine::Vec3 v(99.0f);
  ASSERT_EQ(Control::HeadVelocity(c.in, 2.0f, v), c.sets);
  // When nothing is set the output has no meaning, and the velocity in that row is only a filler.
  if (!c.sets) return;
  EXPECT_NEAR(v.x, c.velocity.x, 1e-5f);
  EXPECT_NEAR(v.y, c.velocity.y, 1e-5f);
  EXPECT_EQ(v.z, 0.0f);
}

// The stick is fully right and movement is allowed, so the kinematic flag alone must hold the arm.
Control::Inputs Parked() {
  Control::Inputs in = Stick({1, 0});
  in.kinematic = true;
  return in;
}
// Both gates are closed here, yet a multiplier above one passes them: 1 x 2 x 1.5 gives 3.
Control::Inputs ParkedFast() {
  Control::Inputs in = Parked();
  in.multiplier = 1.5f;
  in.canMove = false;
  return in;
}

// Stick input keeps its length, so half deflection gives half speed, while device input is
// normalised: a pad at (0.1, 0.1) still yields full speed. A multiplier of 0.2 is raised to 1, so
// 0.5 x 2 stays 1. Note the two ways of not moving: without canMove a zero velocity is written,
// but a parked arm gets no write.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelocityTable,
    ::testing::Values(
        VelocityCase{"HalfRight", Stick({0.5f, 0}), true, {1, 0, 0}},
        VelocityCase{"StickDiagonal", Stick({-0.6f, 0.8f}), true, {-1.2f, 1.6f, 0}},
        VelocityCase{"AtRest", Stick({0, 0}), true, {0, 0, 0}},
        VelocityCase{"RightAndUp", Keys(false, true, true, false), true, {kR2, kR2, 0}},
        VelocityCase{"RightWinsOverLeft", Keys(true, true, false, false), true, {2, 0, 0}},
        VelocityCase{"UpWinsOverDown", Keys(false, false, true, true), true, {0, 2, 0}},
        VelocityCase{"PadPlusRightIsFullSpeed", Keys(false, true, false, false, {0.3f, 0, 0}), true, {2, 0, 0}},
        VelocityCase{"PadAloneIsFullSpeed", Keys(false, false, false, false, {0.1f, 0.1f, 0}), true, {kR2, kR2, 0}},
        VelocityCase{"CannotMove", Stick({1, 0}, false), true, {0, 0, 0}},
        VelocityCase{"MultiplierBelowOneActsAsOne", Stick({0.5f, 0}, true, 0.2f), true, {1, 0, 0}},
        VelocityCase{"MultiplierIgnoresCanMove", Stick({0.5f, 0.5f}, false, 1.5f), true, {1.5f, 1.5f, 0}},
        VelocityCase{"ParkedArmIsLeftAlone", Parked(), false, {0, 0, 0}},
        VelocityCase{"MultiplierMovesEvenAParkedArm", ParkedFast(), true, {3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class HalfStick final : public MoveDirection {
 public:
  engine::Vec2 d{0.0f};
  engine::Vec2 Direction() const override { return d; }
};

class ControlTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    AddGameManager();
    e.CreateGameObject("Input").AddComponent<InputController>();
    engine::GameObject& go = e.CreateGameObject("Control");
    control = &go.AddComponent<Control>();
    stick = &go.AddComponent<HalfStick>();
    control->ReplaceJoystick(stick);
    engine::GameObject& h = e.CreateGameObject("Head");
    h.SetLayer(Control::kArmLayer);
    body = &h.AddComponent<engine::Rigidbody>();
    // With gravity on, the body would gain speed in each step and miss the near-zero velocity
    // checks below.
    body->SetUseGravity(false);
    h.AddComponent<engine::SphereCollider>(0.2f);
    control->SetHead(body);
    e.RunFrames(1, 0.02f);
  }
  Control* control = nullptr;
  HalfStick* stick = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(ControlTest, RegistersAndSwitchesArmSelfCollisionOff) {
  EXPECT_EQ(gm->state().Control.Get(), control);
  EXPECT_TRUE(physics->GetIgnoreLayerCollision(Control::kArmLayer, Control::kArmLayer));
  // Only the arm layer against itself is ignored; the arm must still collide with layer 0.
  EXPECT_FALSE(physics->GetIgnoreLayerCollision(Control::kArmLayer, 0));
}

TEST_F(ControlTest, DeviceInputDrivesTheHeadAtFullSpeed) {
  gm->state().canMove = true;
  input->virtualInput().Hold(engine::InputAction::Right, true);
  input->virtualInput().Hold(engine::InputAction::Up, true);
  const engine::Vec3 p0 = body->position();
  e.RunSeconds(0.5f, 50.0f);
  const engine::Vec3 moved = body->position() - p0;
  // Half a second at 1.414 per axis is about 0.707. One 0.02 s step covers about 0.028, so the
  // tolerance forgives a step of delay but not two.
  EXPECT_NEAR(moved.x, kR2 * 0.5f, 0.05f);
  EXPECT_NEAR(moved.y, kR2 * 0.5f, 0.05f);

  // Let go: the velocity is set, not added, so the head stops at once.
  input->virtualInput().ReleaseAll();
  e.RunFrames(2, 0.02f);
  EXPECT_LT(glm::length(body->velocity()), 1e-4f);
}

TEST_F(ControlTest, StickDeflectionSetsTheSpeedAndCanMoveGatesIt) {
  stick->d = {0.5f, 0.0f};
  e.RunFrames(5, 0.02f);
  EXPECT_LT(glm::length(body->velocity()), 1e-4f) << "not during the menu";
  gm->state().canMove = true;
  e.RunFrames(5, 0.02f);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-3f);
  // canMove is still true, so only the kinematic flag can stop the drive. A driven head would show
  // -2 here.
  body->SetIsKinematic(true);
  stick->d = {-1.0f, 0.0f};
  e.RunFrames(2, 0.02f);
  EXPECT_FALSE(body->velocity().x < -0.5f) << "a parked arm is not driven";
}

}  // namespace
}  // namespace cubedig::testing
