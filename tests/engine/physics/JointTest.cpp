/*
 * Runs jointed bodies through real physics steps and judges the joints by where the bodies end up.
 * The joint tests mostly set a velocity before every single step, so that the joint has to work
 * against a steady drive, and then measure a reach, a gap or a position with a small tolerance for
 * solver error. Two of them share an arm of hinged links. The last test leaves the fixture aside
 * and compares complete runs in engines of its own, where the results must match exactly.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"

namespace physicstest {
namespace {

class JointTest : public PhysicsTest {
 protected:
  // An arm: a fixed kinematic base and `links` links of length 1 along +x,
  // each hinged to the previous one about z, ending in a head.
  std::vector<Rigidbody*> BuildArm(int links) {
    GameObject& base = engine.CreateGameObject("base");
    auto& baseBody = base.AddComponent<Rigidbody>();
    baseBody.SetIsKinematic(true);
    // Entry 0 is the base and the last entry the head. back() is thus always the body the next
    // link hangs from.
    std::vector<Rigidbody*> bodies{&baseBody};
    for (int i = 0; i < links; ++i) {
      GameObject& link = engine.CreateGameObject("link" + std::to_string(i));
      // Link i spans x = i to i + 1, so its anchor at -0.5 falls on the far end of the link before
      // it, and the joints start without error.
      link.transform().SetPosition(Vec3(0.5f + i, 0, 0));
      link.AddComponent<BoxCollider>(Vec3(1.0f, 0.1f, 0.1f));
      auto& rb = link.AddComponent<Rigidbody>();
      rb.SetMass(0.2f);
      rb.SetUseGravity(false);
      auto& j = link.AddComponent<ConfigurableJoint>();
      j.SetConnectedBody(bodies.back());
      j.SetAnchor(Vec3(-0.5f, 0, 0));
      j.SetXMotion(ConfigurableJointMotion::Locked);
      j.SetYMotion(ConfigurableJointMotion::Locked);
      j.SetZMotion(ConfigurableJointMotion::Locked);
      j.SetAngularXMotion(ConfigurableJointMotion::Locked);
      // Angular z is the one axis not locked here; the arm bends about it.
      j.SetAngularYMotion(ConfigurableJointMotion::Locked);
      bodies.push_back(&rb);
    }
    return bodies;
  }
};

TEST_F(JointTest, ChainKeepsItsReachWhileItsHeadIsDrivenAway) {
  physics.SetSolverIterations(2);  // as the game runs
  auto arm = BuildArm(3);
  Rigidbody& head = *arm.back();
  for (int i = 0; i < 300; ++i) {
    // Pull the head hard away and around, as a player would.
    float a = i * 0.05f;
    // The x speed runs from 0 to 4 with a mean of 2, so the head is pulled outwards on the whole
    // and would leave the 3.15 reach if a joint let go.
    head.SetVelocity(Vec3(2.0f * std::cos(a) + 2.0f, 2.0f * std::sin(a), 0));
    Steps(1);
    Vec3 tip = head.transform().TransformPoint(Vec3(0.5f, 0, 0));
    ASSERT_LT(glm::length(tip), 3.0f * 1.05f) << "step " << i;
  }
  // Each link stays attached to the one before it.
  for (size_t i = 1; i + 1 < arm.size(); ++i) {
    // Covers the joints between links only: arm[0] is the base, which has no far end to compare.
    Vec3 end = arm[i]->transform().TransformPoint(Vec3(0.5f, 0, 0));
    Vec3 start = arm[i + 1]->transform().TransformPoint(Vec3(-0.5f, 0, 0));
    EXPECT_LT(glm::length(end - start), 0.08f) << "joint " << i;
  }
}

TEST_F(JointTest, LimitedLinearMotionStopsAtTheLimitAndCanBeChanged) {
  GameObject& carriage = Box("carriage", Vec3(0.0f), Vec3(0.2f));
  auto& rb = Dynamic(carriage);
  rb.SetUseGravity(false);
  auto& j = carriage.AddComponent<ConfigurableJoint>();  // to the world
  j.SetXMotion(ConfigurableJointMotion::Limited);
  j.SetYMotion(ConfigurableJointMotion::Locked);
  j.SetZMotion(ConfigurableJointMotion::Locked);
  j.SetAngularXMotion(ConfigurableJointMotion::Locked);
  j.SetAngularYMotion(ConfigurableJointMotion::Locked);
  j.SetAngularZMotion(ConfigurableJointMotion::Locked);
  j.SetLinearLimit({0.5f, 0.0f, 0.0f});
  for (int i = 0; i < 60; ++i) {
    rb.SetVelocity(Vec3(2, 1, 0));
    Steps(1);
  }
  // Both drives would carry the box on, x to 2.4 and y to 1.2, but x must stop at its limit and y
  // must not move.
  EXPECT_NEAR(carriage.transform().position().x, 0.5f, 0.03f);
  EXPECT_NEAR(carriage.transform().position().y, 0.0f, 0.01f);
  j.SetLinearLimit({4.8f, 0.0f, 0.0f});
  for (int i = 0; i < 60; ++i) {
    rb.SetVelocity(Vec3(2, 0, 0));
    Steps(1);
  }
  // 60 steps at speed 2 cover 2.4, on top of the 0.5 already reached. That stays below the new
  // limit of 4.8, so the old limit is the only thing that could hold the box back.
  EXPECT_NEAR(carriage.transform().position().x, 2.4f + 0.5f, 0.1f) << "moving on after the limit grew";
}

TEST_F(JointTest, FixedJointCarriesTheConnectedBody) {
  GameObject& a = Box("a", Vec3(0, 5, 0), Vec3(0.5f));
  auto& ra = Dynamic(a);
  GameObject& b = Box("b", Vec3(1, 5, 0), Vec3(0.5f));
  Dynamic(b).AddForce(Vec3(0, 0, 0));
  b.AddComponent<FixedJoint>().SetConnectedBody(&ra);
  Steps(30);
  Vec3 d = b.transform().position() - a.transform().position();
  EXPECT_NEAR(glm::length(d), 1.0f, 0.02f);
  EXPECT_LT(a.transform().position().y, 4.5f) << "both fall together";
}

TEST_F(JointTest, JointSurvivesTheKinematicParkingOfItsBodies) {
  auto arm = BuildArm(2);
  for (auto* rb : arm) rb->SetIsKinematic(true);
  Steps(5);
  // Starts at 1: the base stays kinematic and keeps holding the arm.
  for (size_t i = 1; i < arm.size(); ++i) arm[i]->SetIsKinematic(false);
  for (int i = 0; i < 100; ++i) {
    arm.back()->SetVelocity(Vec3(0, 3, 0));
    Steps(1);
  }
  Vec3 tip = arm.back()->transform().TransformPoint(Vec3(0.5f, 0, 0));
  // The upward drive would take a loose head far beyond 2.1, so this shows that the joints still
  // hold after the switch and back.
  EXPECT_LT(glm::length(tip), 2.0f * 1.05f);
  EXPECT_GT(tip.y, 1.0f) << "it swung up";
}

// Same seed and inputs, same poses: two engines run side by side.
TEST(PhysicsDeterminism, SameSeedAndInputsGiveTheSamePosesAfter500Steps) {
  auto run = [](uint64_t seed) {
    // Each run has its own engine and physics system, so two runs share only the seed and the
    // calls.
    Engine engine(seed);
    auto& physics = engine.AddSystem<PhysicsSystem>();
    physics.SetSolverIterations(2);
    GameObject& floor = engine.CreateGameObject("floor");
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>(Vec3(4, 1, 4));
    std::vector<Transform*> cubes;
    for (int i = 0; i < 60; ++i) {
      GameObject& c = engine.CreateGameObject("c");
      c.transform().SetPosition(Vec3(engine.random().Range(-1.0f, 1.0f), 0.5f + 0.15f * i, 0));
      c.transform().SetEulerAngles(Vec3(0, 0, engine.random().Range(0.0f, 90.0f)));
      c.AddComponent<BoxCollider>(Vec3(0.125f));
      auto& rb = c.AddComponent<Rigidbody>();
      rb.SetMass(0.1f);
      rb.SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
      rb.AddForce(Vec3(engine.random().Range(-1.0f, 1.0f), engine.random().Range(-2.0f, 0.5f), 0),
                  ForceMode::Impulse);
      cubes.push_back(&c.transform());
    }
    engine.RunFrames(500, 0.02f);
    std::vector<float> poses;
    for (Transform* t : cubes) {
      Vec3 p = t->position();
      Quat q = t->rotation();
      // Seven floats for each of 60 cubes, 420 in all.
      poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
  };
  auto a = run(7), b = run(7), c = run(8);
  // Compared without a tolerance, as even a tiny difference can grow from contact to contact.
  EXPECT_EQ(a, b);
  // Shows that the seed does reach the poses; otherwise the equality above would prove little.
  EXPECT_NE(a, c);
}

}  // namespace
}  // namespace physicstest
