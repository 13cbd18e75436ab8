/*
 * Builds small scenes, advances them in fixed steps of 0.02 s and compares positions, velocities,
 * pair counts and ray hits with values worked out by hand. The usual path is to create colliders,
 * attach bodies, call Steps, then read the transforms or cast a ray. Where a check follows a
 * change with no step between them, the change has to take effect at once, so adding a step there
 * would weaken the test. Box sizes are full edge lengths, so a box of height 1 centred at y -0.5
 * has its top at 0. The last two tests use the planar 2D colliders, which share the scene with 3D
 * ones but do not touch them.
 */
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, DynamicBodyFallsUnderGravityAndLandsOnAStaticFloor) {
  Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  GameObject& ball = Sphere("ball", Vec3(0, 3, 0), 0.5f);
  Dynamic(ball);
  // The 0.03 tolerance leaves room for stepwise integration: updating velocity before position
  // gives 0.02^2 * 9.81 * (1 + ... + 10) = 0.216 instead of 0.196.
  Steps(10);  // 0.2 s of free fall: 0.5 * 9.81 * 0.2^2 = 0.196
  EXPECT_NEAR(ball.transform().position().y, 3.0f - 0.196f, 0.03f);
  Steps(150);
  // The floor's top is at 0, so a resting ball has its centre one radius above it, at 0.5.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, StaticColliderFollowsItsTransformWhenCodeMovesIt) {
  GameObject& floor = Box("floor", Vec3(0, -0.5f, 0), Vec3(2, 1, 2));
  GameObject& ball = Sphere("ball", Vec3(0, 0.5f, 0), 0.5f);
  Dynamic(ball);
  Steps(20);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  // The floor is 2 wide, so it now spans x 4 to 6 and leaves nothing under the ball at x 0. In the
  // next 0.6 s the ball can drop about 1.77, well past the -0.5 checked below.
  floor.transform().SetPosition(Vec3(5, -0.5f, 0));  // the floor slides away
  Steps(30);
  EXPECT_LT(ball.transform().position().y, -0.5f);
  RaycastHit hit;
  // Shows the second half of the move: the floor is not merely gone from its old place, it can be
  // hit at the new one.
  ASSERT_TRUE(world().Raycast(Vec3(5, 3, 0), Vec3(0, -1, 0), &hit));
  EXPECT_EQ(&hit.collider->gameObject(), &floor);
}

// Static colliders are read again only when their transforms report a
// move; every way a static collider can move must still reach the world.
TEST_F(BodyTest, StaticCollidersAreFoundWhereverTheyAreMoved) {
  // One way of moving the box. Each move must leave the box at world x 4, because the loop below
  // checks that one spot for all of them.
  struct Case {
    const char* name;
    std::function<void(GameObject& parent, GameObject& box)> move;
  };
  const Case cases[] = {
      {"itself", [](GameObject&, GameObject& box) { box.transform().SetPosition(Vec3(4, 0, 0)); }},
      {"through its parent", [](GameObject& parent, GameObject&) { parent.transform().SetPosition(Vec3(4, 0, 0)); }},
      {"with a second collider on it",
       [](GameObject&, GameObject& box) {
         // Both colliders sit on the same object, so the check on the hit's game object holds
         // whichever of the two the ray meets.
         box.AddComponent<SphereCollider>(0.25f);
         box.transform().SetPosition(Vec3(4, 0, 0));
       }},
      {"after being switched off and on",
       [](GameObject&, GameObject& box) {
         // Off and on with no step between, so the collider leaves and re-enters before the move
         // that must still be noticed.
         box.SetActive(false);
         box.SetActive(true);
         box.transform().SetPosition(Vec3(4, 0, 0));
       }},
      {"twice in one frame",
       [](GameObject&, GameObject& box) {
         // Two moves before a single step: the last one, x 4, is the one that counts.
         box.transform().SetPosition(Vec3(9, 0, 0));
         box.transform().SetPosition(Vec3(4, 0, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& box = Box("box", Vec3(0, 0, 0));
    box.transform().SetParent(&parent.transform());
    // Lets the world read the box at the origin first. Without this step the move would be part of
    // the first read and would prove nothing about later ones.
    Steps(1);
    c.move(parent, box);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(Vec3(4, 3, 0), Vec3(0, -1, 0), &hit));
    EXPECT_EQ(&hit.collider->gameObject(), &box);
    // The old place must be empty too; a stale copy left at the origin would be hit here.
    EXPECT_FALSE(world().Raycast(Vec3(0, 3, 0), Vec3(0, -1, 0), &hit));
    // A moved collider destroyed before the next step is simply gone.
    box.transform().SetPosition(Vec3(0, 0, 0));
    // The box goes with its parent while its move back to the origin is still unread, so both x 0
    // and x 4 must come up empty. This also clears the scene for the next case, as all cases share
    // one engine.
    engine.Destroy(parent);
    Steps(1);
    EXPECT_FALSE(world().Raycast(Vec3(0, 3, 0), Vec3(0, -1, 0), &hit));
    EXPECT_FALSE(world().Raycast(Vec3(4, 3, 0), Vec3(0, -1, 0), &hit));
  }
}

TEST_F(BodyTest, ScaleOfTheObjectScalesItsCollider) {
  GameObject& box = Box("box", Vec3(0.0f), Vec3(1.0f));
  // A unit box stretched by 4 reaches from x -2 to 2, so the ray coming from -5 meets it at -2.
  box.transform().SetLocalScale(Vec3(4, 1, 1));
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), &hit));
  EXPECT_NEAR(hit.point.x, -2.0f, 1e-3f);
}

TEST_F(BodyTest, PlanarConstraintsHoldOverManySteps) {
  // A loose cube: z kept, turning only about z, tumbling down a slope and
  // bumping into others.
  GameObject& slope = Box("slope", Vec3(0, 0, 0), Vec3(6, 0.2f, 2));
  slope.transform().SetEulerAngles(Vec3(0, 0, 20));
  std::vector<GameObject*> cubes;
  for (int i = 0; i < 8; ++i) {
    GameObject& c = Box("c" + std::to_string(i), Vec3(-1.5f + 0.2f * i, 1.5f + 0.15f * i, 0.3f), Vec3(0.125f));
    // The tilts about x and y come before the freeze, so the constraints have to preserve a tilted
    // pose, not just an upright one.
    c.transform().SetEulerAngles(Vec3(7, 11, 3.0f * i));
    auto& rb = Dynamic(c, 0.1f);
    rb.SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
    // The push has a z part and the torque has x and y parts on purpose: those are the frozen
    // axes, and they must not respond.
    rb.AddForce(Vec3(1, -1, 0.7f), ForceMode::Impulse);
    rb.AddTorque(Vec3(3, 2, 1), ForceMode::Impulse);
    cubes.push_back(&c);
  }
  // The reference pose is taken after the impulses but before any step, so a turn about a frozen
  // axis in the very first step would also show.
  std::vector<Quat> start;
  for (auto* c : cubes) start.push_back(c->transform().rotation());
  Steps(600);
  for (size_t i = 0; i < cubes.size(); ++i) {
    Transform& t = cubes[i]->transform();
    // Almost exact equality after 12 s of collisions: z has to be held outright, since small
    // corrections would add up to a drift.
    EXPECT_FLOAT_EQ(t.position().z, 0.3f) << cubes[i]->name();
    // Only a turn about world z separates the pose from the start: the
    // cube's own z axis still points where it did.
    Vec3 zNow = t.rotation() * Vec3(0, 0, 1), zThen = start[i] * Vec3(0, 0, 1);
    // Compares just the z component. A turn about world z leaves it unchanged, while the x and y
    // of a tilted axis may swing round freely.
    EXPECT_NEAR(zNow.z, zThen.z, 1e-4f) << cubes[i]->name();
  }
}

TEST_F(BodyTest, PerObjectPairListsMatchTheBroadphaseThroughAPileAndRemovals) {
  Box("floor", Vec3(0, -0.5f, 0), Vec3(3, 1, 1));
  std::vector<GameObject*> cubes;
  for (int i = 0; i < 120; ++i) {
    // Twelve columns by ten rows, 0.2 apart with edges of 0.125, so the cubes start clear of each
    // other. Cube 13, for example, is in column 1, row 1, at x -1.0, y 0.4.
    GameObject& c = Box("c", Vec3(-1.2f + 0.2f * (i % 12), 0.2f + 0.2f * (i / 12), 0), Vec3(0.125f));
    Dynamic(c, 0.1f).SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
    cubes.push_back(&c);
  }
  for (int round = 0; round < 6; ++round) {
    Steps(20);
    // The per-object lists and the broadphase count the same pairs by separate routes, so a pair
    // dropped from one but not the other shows as a difference. The check runs 20 steps after the
    // previous round's switching: cubes 1, 8, 15 and so on, switched off in round 1, are covered
    // by round 2.
    EXPECT_EQ(world().partnerCount(), world().pairCount()) << "round " << round;
    for (int i = round; i < 120; i += 7) cubes[static_cast<size_t>(i)]->SetActive(round % 2 == 0);
  }
}

// A sold cube leaves a pile by its object going inactive, whichever of
// its components comes first, and comes back a falling body.
TEST_F(BodyTest, ACubeDeactivatedInAPileLeavesWithItsPairsAndReturnsFalling) {
  // Component order is varied because it can decide whether the body or the collider is handled
  // first when the object is switched off. Each order gets its own engine, so no objects carry
  // over.
  for (bool bodyFirst : {false, true}) {
    SCOPED_TRACE(bodyFirst ? "body first" : "collider first");
    Engine e;
    e.AddSystem<PhysicsSystem>();
    // Builds a cube directly in the local engine, adding the body before or after the collider as
    // the current pass asks.
    auto make = [&](const Vec3& pos) -> GameObject& {
      GameObject& go = e.CreateGameObject("c");
      go.transform().SetPosition(pos);
      if (bodyFirst) go.AddComponent<Rigidbody>().SetMass(0.1f);
      go.AddComponent<BoxCollider>(Vec3(0.125f));
      if (!bodyFirst) go.AddComponent<Rigidbody>().SetMass(0.1f);
      go.GetComponent<Rigidbody>()->SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
      return go;
    };
    GameObject& floor = e.CreateGameObject("floor");
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>(Vec3(3, 1, 1));
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 40; ++i) cubes.push_back(&make(Vec3(-0.5f + 0.13f * (i % 8), 0.07f + 0.13f * (i / 8), 0)));
    e.RunFrames(60, 0.02f);
    PhysicsWorld& w = e.activeScene().Service<PhysicsWorld>();
    // Taken after 1.2 s of settling, as the baseline for the checks made straight after the cube
    // is switched off.
    const size_t pairs = w.pairCount(), colliders = w.colliderCount();
    GameObject& sold = *cubes[3];
    // No frame runs between this and the next four checks: the collider and its pairs must be gone
    // by the time SetActive returns. Cube 3 is in the bottom row with the pile above it, so the
    // pair count has to drop.
    sold.SetActive(false);
    EXPECT_FALSE(sold.GetComponent<Collider>()->isRegistered());
    EXPECT_EQ(w.colliderCount(), colliders - 1);
    EXPECT_LT(w.pairCount(), pairs);
    EXPECT_EQ(w.partnerCount(), w.pairCount());
    e.RunFrames(5, 0.02f);
    // Moved while inactive, so on return it must start from the new place, clear of the pile.
    sold.transform().SetPosition(Vec3(0, 3, 0));
    sold.SetActive(true);
    e.RunFrames(10, 0.02f);
    // Collider and body must be linked again after the round trip, in either component order.
    EXPECT_EQ(sold.GetComponent<Collider>()->attachedRigidbody(), sold.GetComponent<Rigidbody>());
    // Ten frames of free fall cover about 0.2, which puts the cube near 2.8.
    EXPECT_LT(sold.transform().position().y, 2.9f);
    EXPECT_EQ(w.partnerCount(), w.pairCount());
  }
}

TEST_F(BodyTest, AddingARigidbodyToAStaticColliderMakesItFallAndRemovingItStopsIt) {
  GameObject& cube = Box("cube", Vec3(0, 5, 0), Vec3(0.125f));
  Steps(5);
  // Exact comparison: without a body, nothing may write to the transform.
  EXPECT_EQ(cube.transform().position().y, 5.0f);
  auto& rb = cube.AddComponent<Rigidbody>();
  // The existing collider must pick up the new body at once, before any step.
  EXPECT_EQ(cube.GetComponent<Collider>()->attachedRigidbody(), &rb);
  Steps(10);
  float y = cube.transform().position().y;
  EXPECT_LT(y, 4.9f);
  engine.Destroy(rb);
  Steps(1);
  // Sampled one step after Destroy, so motion during the frame that removes the body is not
  // counted against it.
  float held = cube.transform().position().y;
  Steps(10);
  EXPECT_EQ(cube.transform().position().y, held);
  EXPECT_EQ(cube.GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(BodyTest, KinematicBodyIgnoresGravityAndForcesAndFollowsMovePosition) {
  GameObject& go = Sphere("k", Vec3(0.0f), 0.5f);
  auto& rb = Dynamic(go);
  rb.SetIsKinematic(true);
  rb.AddForce(Vec3(0, 100, 0), ForceMode::Impulse);
  Steps(10);
  EXPECT_EQ(go.transform().position(), Vec3(0.0f));
  // The target is handed over here and the position is read after the next step, which is when the
  // body has to have arrived.
  rb.MovePosition(Vec3(1, 0, 0));
  Steps(1);
  EXPECT_NEAR(go.transform().position().x, 1.0f, 1e-5f);
}

TEST_F(BodyTest, KinematicSwitchParksAndFreesABodyKeepingItsPlace) {
  Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  GameObject& go = Sphere("head", Vec3(0, 2, 0), 0.5f);
  auto& rb = Dynamic(go);
  rb.SetIsKinematic(true);
  Steps(20);
  EXPECT_EQ(go.transform().position().y, 2.0f);
  rb.SetIsKinematic(false);
  // The speed is set after the body is freed. Five steps at 1 unit per second give about 0.1 in x,
  // twice what the check asks for.
  rb.SetVelocity(Vec3(1, 0, 0));
  Steps(5);
  EXPECT_LT(go.transform().position().y, 2.0f);
  EXPECT_GT(go.transform().position().x, 0.05f);
  rb.SetIsKinematic(true);
  // Read with no step after the switch, while the body was still moving. Staying exactly here for
  // 20 steps means its old velocity no longer carries it.
  Vec3 parked = go.transform().position();
  Steps(20);
  EXPECT_EQ(go.transform().position(), parked);
}

TEST_F(BodyTest, KinematicBodyPushesDynamicOnes) {
  GameObject& pusher = Box("pusher", Vec3(-1, 0, 0), Vec3(0.5f));
  Dynamic(pusher).SetIsKinematic(true);
  GameObject& ball = Sphere("ball", Vec3(0, 0, 0), 0.25f);
  Dynamic(ball).SetUseGravity(false);
  for (int i = 0; i < 30; ++i) {
    // The pusher is moved through its transform, 0.05 a step or 2.5 units per second. Its right
    // face reaches the ball's left edge, at -0.25, when i is 10.
    pusher.transform().SetPosition(Vec3(-1.0f + 0.05f * i, 0, 0));
    Steps(1);
  }
  EXPECT_GT(ball.transform().position().x, 0.3f);
}

TEST_F(BodyTest, KinematicBodyAtRestStillCarriesWhatSleepsOnItAndMeetsBodiesWhereItIsMoved) {
  GameObject& platform = Box("platform", Vec3(0, 0, 0), Vec3(2, 0.2f, 2));
  auto& rbPlatform = Dynamic(platform);
  rbPlatform.SetIsKinematic(true);
  GameObject& box = Box("box", Vec3(0, 0.4f, 0), Vec3(0.3f));
  auto& rb = Dynamic(box, 0.5f);
  // The box drops from 0.4 to 0.25, which is the platform's top at 0.1 plus half the box's edge,
  // then has about 5 s to come to rest.
  Steps(250);  // both have stood still for seconds: the box sleeps
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_FALSE(rbPlatform.IsSleeping()) << "kinematic bodies never report sleep";
  for (int i = 1; i <= 25; ++i) {
    // A platform moved by its transform must wake what sleeps on it; a box left asleep would stay
    // behind at 0.25. The 25 moves add up to 0.5, so it should end near 0.75.
    platform.transform().SetPosition(Vec3(0, 0.02f * i, 0));
    Steps(1);
  }
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_NEAR(box.transform().position().y, 0.5f + 0.1f + 0.15f, 0.03f) << "lifted with the platform";

  // Teleported far off after standing still again, it is solid there.
  Steps(250);
  platform.transform().SetPosition(Vec3(10, 0, 0));
  GameObject& ball = Sphere("ball", Vec3(10, 1, 0), 0.2f);
  Dynamic(ball);
  Steps(100);
  // The platform's top is 0.1 above its centre and the ball's radius is 0.2. A platform still
  // registered at its old place would let the ball fall past.
  EXPECT_NEAR(ball.transform().position().y, 0.1f + 0.2f, 0.02f);
}

// One row of the force mode table: how the push is applied, to what mass, and the speed it should
// give.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float mass;
  float expectedSpeed;  // after one step with a push of 2 along x
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepOfAPushGivesTheExpectedSpeed) {
  const ForceCase& c = GetParam();
  GameObject& go = Sphere("b", Vec3(0.0f), 0.5f);
  auto& rb = Dynamic(go, c.mass);
  rb.SetUseGravity(false);
  rb.SetAngularDrag(0.0f);
  rb.AddForce(Vec3(2, 0, 0), c.mode);
  Steps(1);
  EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-4f) << c.name;
  // The second step adds no new push, so the speed must stay put. A force kept from the first step
  // would double it.
  Steps(1);
  EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-4f) << c.name << ": a push does not repeat by itself";
}

// Mass 4 separates the modes: force gives 2 / 4 * 0.02 = 0.01, acceleration 0.04, impulse 0.5 and
// velocity change 2. Only force and impulse divide by mass, and only force and acceleration scale
// with the step time.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, 4.0f, 2.0f / 4.0f * 0.02f},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 4.0f, 2.0f * 0.02f},
                                           ForceCase{"impulse", ForceMode::Impulse, 4.0f, 2.0f / 4.0f},
                                           ForceCase{"velocity change", ForceMode::VelocityChange, 4.0f, 2.0f}),
                         [](const auto& info) {
                           // GoogleTest does not accept spaces in parameter names, so "velocity
                           // change" becomes "velocity_change".
                           std::string n = info.param.name;
                           for (char& ch : n) if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(BodyTest, VelocityIsSetNotAddedAndFrozenAxesStayStill) {
  GameObject& go = Sphere("b", Vec3(0.0f), 0.5f);
  auto& rb = Dynamic(go);
  rb.SetUseGravity(false);
  rb.SetConstraints(kFreezePositionZ);
  rb.SetVelocity(Vec3(2, 1, 5));
  // The frozen z part is dropped by the setter itself, before any step.
  EXPECT_EQ(rb.velocity(), Vec3(2, 1, 0));
  Steps(50);  // one second
  EXPECT_NEAR(go.transform().position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(go.transform().position().y, 1.0f, 1e-3f);
  EXPECT_EQ(go.transform().position().z, 0.0f);
  // Setting zero must stop the body. If the setter added to the old velocity, five more steps
  // would carry x to about 2.2.
  rb.SetVelocity(Vec3(0.0f));
  Steps(5);
  EXPECT_NEAR(go.transform().position().x, 2.0f, 1e-3f);
}

TEST_F(BodyTest, DragSlowsABody) {
  GameObject& go = Sphere("b", Vec3(0.0f), 0.5f);
  auto& rb = Dynamic(go);
  rb.SetUseGravity(false);
  rb.SetDrag(1.0f);
  rb.SetVelocity(Vec3(1, 0, 0));
  Steps(1);
  // This is drag applied as v / (1 + drag * dt), about 0.9804. The form v * (1 - drag * dt) gives
  // 0.98, which the tolerance also accepts.
  EXPECT_NEAR(rb.velocity().x, 1.0f / 1.02f, 1e-3f);
}

TEST_F(BodyTest, DeactivatingAnObjectTakesItsColliderOutAndActivatingPutsItBack) {
  GameObject& floor = Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  Steps(1);
  EXPECT_TRUE(world().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)));
  floor.SetActive(false);
  // Queries must see the change straight away, with no step after SetActive in either direction.
  EXPECT_FALSE(world().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)));
  floor.SetActive(true);
  EXPECT_TRUE(world().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)));
}

TEST_F(BodyTest, SoldCubeCanBeDeactivatedAndPutBackKinematic) {
  // The wall's life cycle of one cube: static, loose, sold, reset.
  GameObject& cube = Box("cube", Vec3(0, 1, 0), Vec3(0.125f));
  Steps(1);
  auto& rb = cube.AddComponent<Rigidbody>();
  rb.SetMass(0.1f);
  rb.SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
  Steps(10);
  cube.SetActive(false);
  Steps(2);
  // The cube holds the one collider in this scene, so the count falls to zero.
  EXPECT_EQ(world().colliderCount(), 0u);
  cube.transform().SetLocalPosition(Vec3(0, 1, 0));
  cube.SetActive(true);
  // Made kinematic before the next step, so it gets no chance to fall. The exact position check
  // also requires that the speed from its earlier fall has no effect.
  rb.SetIsKinematic(true);
  Steps(10);
  EXPECT_EQ(cube.transform().position(), Vec3(0, 1, 0));
  EXPECT_TRUE(world().Raycast(Vec3(0, 3, 0), Vec3(0, -1, 0)));
}

TEST_F(BodyTest, ChildColliderRidesWithItsParentsBody) {
  GameObject& parent = Sphere("parent", Vec3(0, 5, 0), 0.2f);
  Dynamic(parent);
  GameObject& child = engine.CreateGameObject("child", &parent.transform());
  child.transform().SetLocalPosition(Vec3(1, 0, 0));
  auto& col = child.AddComponent<BoxCollider>(Vec3(0.2f));
  // The child has no body of its own, so its collider attaches to the one on its parent.
  EXPECT_EQ(col.attachedRigidbody(), parent.GetComponent<Rigidbody>());
  Steps(20);
  float y = parent.transform().position().y;
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast(Vec3(1, 10, 0), Vec3(0, -1, 0), &hit));
  EXPECT_EQ(&hit.collider->gameObject(), &child);
  // Nothing turns the parent in free fall, so the child stays level with it and its top is half
  // its edge, 0.1, higher.
  EXPECT_NEAR(hit.point.y, y + 0.1f, 0.02f);
}

// ---- planar coin bodies

TEST_F(BodyTest, CoinsFallStayInTheirPlaneBounceAndMeetOnlyCoins) {
  GameObject& floor = engine.CreateGameObject("floor");
  floor.transform().SetPosition(Vec3(0, -0.5f, 0));
  floor.AddComponent<BoxCollider2D>(Vec2(10, 1)).SetMaterial(0.4f, 0.5f);
  floor.AddComponent<Rigidbody2D>().SetIsKinematic(true);
  // If coins did meet this box, the coin would stop at 2.3, which is its top at 2.1 plus the
  // coin's radius.
  Box("3d floor", Vec3(0, 2, 0), Vec3(10, 0.2f, 10));  // coins fall through 3D colliders

  GameObject& coin = engine.CreateGameObject("coin");
  coin.transform().SetPosition(Vec3(0, 4, 3));
  coin.AddComponent<CircleCollider2D>(0.2f).SetMaterial(0.4f, 0.5f);
  auto& rb = coin.AddComponent<Rigidbody2D>();
  float lowest = 10.0f, bounceTop = -10.0f;
  bool landed = false;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    float y = coin.transform().position().y;
    if (y < lowest) lowest = y;
    if (lowest < 0.3f) landed = true;
    // Heights count only once the coin has been below 0.3, otherwise the drop from 4 would pass
    // for a bounce.
    if (landed) bounceTop = std::max(bounceTop, y);
    ASSERT_EQ(coin.transform().position().z, 3.0f);
  }
  EXPECT_NEAR(lowest, 0.2f, 0.06f) << "rests on the planar floor, not the 3D one";
  EXPECT_GT(bounceTop, 0.25f) << "a little bounce";
  EXPECT_NEAR(coin.transform().position().y, 0.2f, 0.05f);

  rb.SetSimulated(false);
  // Far beyond the floor, which spans x -5 to 5, so once simulation is back on nothing can hold
  // the coin up.
  coin.transform().SetPosition(Vec3(-30, 0, 0));
  Steps(20);
  EXPECT_EQ(coin.transform().position(), Vec3(-30, 0, 0)) << "switched off: no gravity";
  rb.SetSimulated(true);
  Steps(5);
  EXPECT_LT(coin.transform().position().y, 0.0f);
  // The ray starts beneath the 3D box, whose underside is at 1.9, and heads down through the
  // planar floor's top at 0, which it must ignore.
  EXPECT_FALSE(world().Raycast(Vec3(0, 1.5f, 0), Vec3(0, -1, 0), nullptr, 3.0f)) << "3D queries skip coins";
}

TEST_F(BodyTest, CoinsRestRimOnRimWhateverTheirDepth) {
  // A bin two coins wide; a third coin dropped on the pair rests in the dip
  // between them, touching both.
  auto wall = [&](const char* name, Vec3 pos, Vec2 size) {
    GameObject& go = engine.CreateGameObject(name);
    go.transform().SetPosition(pos);
    go.AddComponent<BoxCollider2D>(size);
    go.AddComponent<Rigidbody2D>().SetIsKinematic(true);
  };
  wall("floor", Vec3(0, -0.5f, 0), Vec2(10, 1));
  // The inner faces of the two walls are at x -0.4 and 0.4, a gap of 0.8, exactly two coin
  // diameters.
  wall("left", Vec3(-0.9f, 1, 0), Vec2(1, 2));
  wall("right", Vec3(0.9f, 1, 0), Vec2(1, 2));
  auto coin = [&](const char* name, Vec3 pos) -> GameObject& {
    GameObject& go = engine.CreateGameObject(name);
    go.transform().SetPosition(pos);
    go.AddComponent<CircleCollider2D>(0.2f);
    go.AddComponent<Rigidbody2D>();
    return go;
  };
  GameObject& left = coin("a", Vec3(-0.2f, 0.2f, 0));
  GameObject& right = coin("b", Vec3(0.2f, 0.2f, -3));
  // The three coins lie at z 0, -3 and 3 and must still collide. This one starts 0.01 off the
  // middle.
  GameObject& top = coin("c", Vec3(0.01f, 1.2f, 3));  // coins meet at any depth
  // Distance between centres in the x-y plane; z is left out because depth must not matter.
  auto apart = [](GameObject& x, GameObject& y) {
    const Vec3 a = x.transform().position(), b = y.transform().position();
    return glm::length(Vec2(b.x - a.x, b.y - a.y));
  };
  float closest = 10.0f;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    // Keeps the smallest distance over the whole run, so a deep overlap at impact is caught even
    // if the coins separate later.
    closest = std::min({closest, apart(top, left), apart(top, right)});
  }
  EXPECT_NEAR(apart(top, left), 0.4f, 0.02f);
  EXPECT_NEAR(apart(top, right), 0.4f, 0.02f);
  // The centres form a triangle with sides of 0.4 and half its base at 0.2, so the top coin sits
  // sqrt(0.16 - 0.04) = 0.346 above the lower two, at about 0.546.
  EXPECT_NEAR(top.transform().position().y, 0.2f + std::sqrt(0.4f * 0.4f - 0.2f * 0.2f), 0.03f);
  // Touching coins are 0.4 apart, so this allows at most 0.05 of overlap during the landing.
  EXPECT_GT(closest, 0.35f) << "never deep into another coin";
  EXPECT_EQ(top.transform().position().z, 3.0f);
}

}  // namespace
}  // namespace physicstest
