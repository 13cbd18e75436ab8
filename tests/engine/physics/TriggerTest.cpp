/*
 * Checks which trigger callbacks arrive, in what order and how often, when overlaps begin, last
 * and end. Most tests place a head and a cube, run steps, and compare the shared log with the
 * expected entries, clearing it between phases so that each comparison covers one phase. Hooks on
 * the two TriggerLog components change the scene from inside a callback, which is how the tests
 * reach the cases where an object vanishes while its contact is still being reported.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

int Count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

class TriggerTest : public PhysicsTest {
 protected:
  // A kinematic trigger sphere (the head) and a static cube it can reach.
  void SetUpHeadAndCube(const Vec3& cubePos) {
    // The head is made before the cube, which is why its entry comes first in the expected logs.
    // With radius 0.5 and a cube half-edge of 0.1 they meet along an axis up to a distance of 0.6,
    // so a cube at 0.3 overlaps.
    head = &Sphere("head", Vec3(0.0f), 0.5f);
    head->GetComponent<Collider>()->SetIsTrigger(true);
    head->AddComponent<Rigidbody>().SetIsKinematic(true);
    headLog = &head->AddComponent<TriggerLog>(&log, "head");
    cube = &Box("cube", cubePos, Vec3(0.2f));
    cubeLog = &cube->AddComponent<TriggerLog>(&log, "cube");
  }
  GameObject* head = nullptr;
  GameObject* cube = nullptr;
  TriggerLog* headLog = nullptr;
  TriggerLog* cubeLog = nullptr;
};

TEST_F(TriggerTest, EnterThenStayEveryStepThenExitReachBothObjects) {
  SetUpHeadAndCube(Vec3(0.3f, 0, 0));
  Steps(1);
  // The step that finds the overlap gives an enter and no stay; stays begin with the next step.
  EXPECT_EQ(log, (std::vector<std::string>{"head.enter.cube", "cube.enter.head"}));
  log.clear();
  Steps(3);
  EXPECT_EQ(Count(log, "head.stay.cube"), 3);
  EXPECT_EQ(Count(log, "cube.stay.head"), 3);
  // Three steps times two sides is six, which leaves no room for an extra enter or exit.
  EXPECT_EQ(log.size(), 6u);
  log.clear();
  head->transform().SetPosition(Vec3(5, 0, 0));
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"head.exit.cube", "cube.exit.head"}));
  log.clear();
  Steps(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, NoEventsForAShapeOnlyNearTheTriggersBox) {
  // Inside the sphere's bounding box, outside the sphere: a corner case the
  // exact test must reject.
  SetUpHeadAndCube(Vec3(0.52f, 0.52f, 0.0f));
  // The cube's nearest corner is (0.42, 0.42, 0). That is under 0.5 on each axis, but about 0.594
  // from the centre and so beyond the radius.
  Steps(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, EventsComeInRegistrationOrderEveryTime) {
  head = &Sphere("head", Vec3(0.0f), 1.0f);
  head->GetComponent<Collider>()->SetIsTrigger(true);
  head->AddComponent<Rigidbody>().SetIsKinematic(true);
  head->AddComponent<TriggerLog>(&log, "head");
  // The names are not alphabetical and the boxes share one position, so neither sorting by name
  // nor by distance could produce the expected order.
  for (const char* n : {"c", "a", "d", "b"}) Box(n, Vec3(0.0f), Vec3(0.1f));
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"head.enter.c", "head.enter.a", "head.enter.d", "head.enter.b"}));
  log.clear();
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"head.stay.c", "head.stay.a", "head.stay.d", "head.stay.b"}));
}

// The ways a collider can drop out of the world without moving away; the parameterised tests below
// run once for each.
enum class Leave { DisableCollider, DeactivateObject, DestroyObject };

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<Leave> {};

// Whatever takes the cube away inside the head's enter callback, the cube
// still hears the enter of that same contact, and then both sides get
// exactly one exit and no stay.
TEST_P(TriggerLeaveTest, LeavingInsideACallbackGivesOneExitOnTheNextStep) {
  SetUpHeadAndCube(Vec3(0.3f, 0, 0));
  // The hook runs after the head's enter and before the cube's, so the cube is already leaving
  // when its own callback is due. A destroyed cube must therefore stay alive long enough to
  // receive it.
  headLog->onEnter = [&](Collider& other) {
    switch (GetParam()) {
      case Leave::DisableCollider: other.SetEnabled(false); break;
      case Leave::DeactivateObject: other.gameObject().SetActive(false); break;
      case Leave::DestroyObject: engine.Destroy(other.gameObject()); break;
    }
  };
  Steps(1);
  EXPECT_EQ(Count(log, "head.enter.cube"), 1);
  EXPECT_EQ(Count(log, "cube.enter.head"), 1);
  // One step is enough for the exit; the further ones would expose a repeated exit or a late stay.
  Steps(3);
  EXPECT_EQ(Count(log, "head.exit.cube"), 1);
  EXPECT_EQ(Count(log, "cube.exit.head"), 1);
  EXPECT_EQ(Count(log, "head.stay.cube"), 0);
  EXPECT_EQ(Count(log, "cube.stay.head"), 0);
  EXPECT_EQ(world().triggerContactCount(), 0u);
}

TEST_P(TriggerLeaveTest, LeavingAfterEnteringGivesBothSidesOneExit) {
  SetUpHeadAndCube(Vec3(0.3f, 0, 0));
  // The second step takes the pair from enter to stay, so what ends here is an established
  // contact, and it ends between steps instead of inside a callback.
  Steps(2);
  log.clear();
  switch (GetParam()) {
    case Leave::DisableCollider: cube->GetComponent<Collider>()->SetEnabled(false); break;
    case Leave::DeactivateObject: cube->SetActive(false); break;
    case Leave::DestroyObject: engine.Destroy(*cube); break;
  }
  Steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"head.exit.cube", "cube.exit.head"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(Leave::DisableCollider, Leave::DeactivateObject, Leave::DestroyObject));

TEST_F(TriggerTest, DestroyingTheTriggerItselfEndsItsContacts) {
  SetUpHeadAndCube(Vec3(0.3f, 0, 0));
  Steps(1);
  log.clear();
  // The destroyed head still gets its own exit, ahead of the cube's.
  engine.Destroy(*head);
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"head.exit.cube", "cube.exit.head"}));
}

TEST_F(TriggerTest, ReactivatedColliderEntersAgain) {
  SetUpHeadAndCube(Vec3(0.3f, 0, 0));
  Steps(1);
  cube->SetActive(false);
  // This step lets the world notice the cube is gone and deliver the exits, which are then
  // cleared. The cube's return must count as a new contact, not as a stay.
  Steps(1);
  log.clear();
  cube->SetActive(true);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"head.enter.cube", "cube.enter.head"}));
}

TEST_F(TriggerTest, CallbacksMayAddBodiesAndDestroyTheirOwnObject) {
  SetUpHeadAndCube(Vec3(0.3f, 0, 0));
  // Adds a body and a new trigger collider while callbacks are being delivered, so the world has
  // to cope with both sets growing during that pass.
  headLog->onEnter = [&](Collider& other) {
    // What the head does to a cube it knocks loose, plus a new trigger.
    auto& rb = other.gameObject().AddComponent<Rigidbody>();
    rb.SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
    rb.AddForce(Vec3(0, -1, 0), ForceMode::Impulse);
    Sphere("extra", Vec3(0.0f), 0.1f).GetComponent<Collider>()->SetIsTrigger(true);
  };
  // The first step brings the enter, a later stay destroys the cube, and the exit follows. A
  // single head.enter.cube also shows that gaining a body does not restart the contact.
  cubeLog->onStay = [&](Collider&) { engine.Destroy(*cube); };
  Steps(10);
  EXPECT_EQ(Count(log, "head.enter.cube"), 1);
  EXPECT_EQ(Count(log, "head.exit.cube"), 1);
  EXPECT_EQ(engine.Find("cube"), nullptr);
  EXPECT_NE(engine.Find("extra"), nullptr);
}

TEST_F(TriggerTest, StaticTriggerSeesDynamicBodiesButNotStaticColliders) {
  GameObject& zone = Box("zone", Vec3(0, 0, 0), Vec3(2, 1, 2));
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  zone.AddComponent<TriggerLog>(&log, "zone");
  // Overlaps the zone from the start, but neither has a Rigidbody, so no event is due.
  Box("wall", Vec3(0, 0, 0), Vec3(0.5f));
  GameObject& falling = Box("loose", Vec3(0, 2, 0), Vec3(0.2f));
  Dynamic(falling);
  // The loose box's underside starts at 1.9 and the zone's top is at 0.5, so it has to fall 1.4
  // before it enters; 40 steps give it 0.8 seconds.
  Steps(40);
  EXPECT_EQ(Count(log, "zone.enter.loose"), 1);
  EXPECT_EQ(Count(log, "zone.enter.wall"), 0);
}

TEST_F(TriggerTest, TriggersDoNotPushBodies) {
  GameObject& zone = Box("zone", Vec3(0, 0, 0), Vec3(4, 0.5f, 4));
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  GameObject& ball = Sphere("ball", Vec3(0, 1, 0), 0.2f);
  Dynamic(ball);
  Steps(50);
  // Had the zone acted as a solid, the ball would rest at 0.25 + 0.2 = 0.45.
  EXPECT_LT(ball.transform().position().y, -1.0f) << "fell straight through the trigger";
}

}  // namespace
}  // namespace physicstest
