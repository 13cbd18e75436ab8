// The arm as a physical chain: it follows the head, holds together, never
// goes through the floor, settles when the stick rests, and reaches further
// with every length stage.

#include <gtest/gtest.h>

#include <cmath>

#include "game/excavator/ArmTemplates.h"
#include "game/excavator/Control.h"
#include "game/excavator/Head.h"
#include "game/excavator/InputController.h"
#include "game/run/MoveDirection.h"
#include "game/excavator/Upgrade.h"
#include "game/foundation/PlatformPrefs.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

class ScriptedStick final : public MoveDirection {
 public:
  engine::Vec2 d{0.0f};
  engine::Vec2 Direction() const override { return d; }
};

class ArmTest : public World, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr float kFloorTop = 0.0f;
  // How far a joint may open while the head is pulled at full speed.
  static constexpr float kJointSlack = 0.06f;

  void SetUp() override {
    World::SetUp();
    AddGameManager();
    e.CreateGameObject("Input").AddComponent<InputController>();
    control = &gm->gameObject().AddComponent<Control>();
    stick = &gm->gameObject().AddComponent<ScriptedStick>();
    control->ReplaceJoystick(stick);
    upgrade = &gm->gameObject().AddComponent<Upgrade>();
    ArmTemplates::Configure(*upgrade);
    upgrade->_stickPosition = {3.0f, 0.6f, 0.0f};
    engine::GameObject& floor = e.CreateGameObject("Floor");
    floor.transform().SetPosition({0, kFloorTop - 0.5f, 0});
    floor.AddComponent<engine::BoxCollider>(engine::Vec3(40.0f, 1.0f, 4.0f));
    physics->SetSolverIterations(2);  // as the optimised game runs
    PlatformPrefs::SetInt("Long", GetParam());
    e.RunFrames(1, 0.02f);
    upgrade->UpdateAllStage();
    e.RunFrames(1, 0.02f);
    head = upgrade->PlayerHead();
    ASSERT_NE(head, nullptr);
    head->SetKinematic(false);
    gm->state().canMove = true;
  }

  // Checks every body after a step; returns the largest body speed.
  float Check(const char* phase, int step) {
    float fastest = 0.0f;
    for (const auto& rb : head->_rigs) {
      const engine::Vec3 p = rb->position();
      const engine::Vec3 v = rb->velocity();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y))
          << phase << " step " << step;
      EXPECT_NEAR(p.z, ArmTemplates::kArmPlaneZ, 1e-3f) << phase << " step " << step;
      // A body's centre stays above the floor by less than its thickness.
      EXPECT_GT(p.y, kFloorTop - 0.02f) << phase << " step " << step << " " << rb->gameObject().name();
      fastest = std::max(fastest, glm::length(v));
    }
    // The chain holds together: each segment's start sits on the previous end.
    engine::Vec3 joint = upgrade->_currentStick->transform().GetChild(0)->position();
    for (int i = 2; i < upgrade->_currentStick->transform().childCount(); ++i) {
      engine::Transform* seg = upgrade->_currentStick->transform().GetChild(i);
      const float half = ArmTemplates::Reach(GetParam()) /
                         static_cast<float>(upgrade->_currentStick->transform().childCount() - 2) * 0.5f;
      const engine::Vec3 start = seg->position() - seg->right() * half;
      EXPECT_LT(glm::length(start - joint), kJointSlack) << phase << " step " << step << " segment " << i;
      joint = seg->position() + seg->right() * half;
    }
    EXPECT_LT(glm::length(head->transform().position() - joint), kJointSlack) << phase << " step " << step;
    return fastest;
  }

  Control* control = nullptr;
  ScriptedStick* stick = nullptr;
  Upgrade* upgrade = nullptr;
  Head* head = nullptr;
};

TEST_P(ArmTest, FollowsCirclesAndTheFloorWithoutJitter) {
  const float dt = e.time().FixedDeltaTime();
  int step = 0;
  float fastest = 0.0f;
  // Circles of changing size, then straight down into the floor, then far
  // out of reach.
  for (; step < 600; ++step) {
    const float t = static_cast<float>(step) * dt;
    stick->d = {std::cos(2.0f * t), std::sin(2.0f * t)};
    Steps(1);
    fastest = std::max(fastest, Check("circles", step));
    if (HasFailure()) return;
  }
  stick->d = {0.0f, -1.0f};
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 600; ++i, ++step) {
    Steps(1);
    fastest = std::max(fastest, Check("floor", step));
    if (HasFailure()) return;
    if (i >= 500) {
      lowest = std::min(lowest, head->transform().position().y);
      highest = std::max(highest, head->transform().position().y);
    }
  }
  EXPECT_LT(highest, kFloorTop + 0.6f) << "the head reached the floor";
  EXPECT_LT(highest - lowest, 0.02f) << "pressed into the floor the head rests, it does not shake";
  stick->d = {-1.0f, 1.0f};
  for (int i = 0; i < 400; ++i, ++step) {
    Steps(1);
    fastest = std::max(fastest, Check("stretch", step));
    if (HasFailure()) return;
  }
  EXPECT_LT(fastest, 12.0f) << "no body ever flies off";
  stick->d = {0.0f, 0.0f};
  Steps(50);
  float resting = 0.0f;
  for (const auto& rb : head->_rigs) resting = std::max(resting, glm::length(rb->velocity()));
  EXPECT_LT(resting, 0.05f) << "the arm settles once the stick rests";
}

INSTANTIATE_TEST_SUITE_P(Stages, ArmTest, ::testing::Values(0, 4, 9));

TEST(ArmTemplates, EveryStageReachesFurther) {
  float last = 0.0f;
  for (int s = 0; s < ArmTemplates::kStageCount; ++s) {
    EXPECT_GT(ArmTemplates::Reach(s), last + 0.5f) << s;
    last = ArmTemplates::Reach(s);
  }
  EXPECT_GE(ArmTemplates::kStageCount, 8);
  EXPECT_EQ(ArmTemplates::Sticks().size(), static_cast<size_t>(ArmTemplates::kStageCount));
  EXPECT_EQ(ArmTemplates::OpponentSticks().size(), static_cast<size_t>(ArmTemplates::kStageCount));
}

}  // namespace
}  // namespace cubedig::testing
