/*
 * Checks what ray and sphere queries find, and how layers steer both queries and contacts. Scenes
 * are built from boxes and spheres, moved to named layers through On, and then either queried at
 * once with no step run, or stepped and judged by where a ball comes to rest or what a trigger
 * logged. The masked rays run as a table whose entries give the layers, the trigger mode and the
 * expected hits.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // Runs before the test body, because On and the masks look these layers up by name.
  QueryTest() {
    engine.layers().SetName(8, "TapPlane");
    engine.layers().SetName(9, "Cubes");
  }
  GameObject& On(GameObject& go, const char* layer) {
    go.SetLayer(engine.layers().NameToLayer(layer));
    // A layer change is picked up when the collider (re)joins the world.
    go.SetActive(false);
    go.SetActive(true);
    return go;
  }
};

TEST_F(QueryTest, RaycastReportsTheNearestHitWithPointNormalDistanceAndCollider) {
  // Registered before the nearer box, so returning the first collider found would fail the test.
  Box("far", Vec3(0, 0, 10), Vec3(1.0f));
  GameObject& near = Box("near", Vec3(0, 0, 5), Vec3(1.0f));
  RaycastHit hit;
  // The direction has length 2, which also checks that distance is in world units: 5 - 0.5 = 4.5,
  // where a count of direction lengths would give 2.25.
  ASSERT_TRUE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 2), &hit));
  EXPECT_EQ(&hit.collider->gameObject(), &near);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.transform(), &near.transform());
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(QueryTest, RaycastStopsAtMaxDistanceAndRejectsAZeroDirection) {
  Box("box", Vec3(0, 0, 5), Vec3(1.0f));
  // The near face is at 4.5, so a limit of 4.0 falls short and 4.6 reaches it. A null hit pointer
  // asks just for yes or no.
  EXPECT_FALSE(world().Raycast(Vec3(0.0f), Vec3(0, 0, 1), nullptr, 4.0f));
  EXPECT_TRUE(world().Raycast(Vec3(0.0f), Vec3(0, 0, 1), nullptr, 4.6f));
  EXPECT_FALSE(world().Raycast(Vec3(0.0f), Vec3(0.0f)));
  EXPECT_FALSE(world().Raycast(Vec3(0.0f), Vec3(0, 0, -1)));
}

struct MaskCase {
  const char* name;
  std::vector<std::string_view> layers;
  QueryTriggerInteraction triggers;
  std::string expectFirst;  // "" for no hit
  size_t expectAll;
};

class QueryMaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(QueryMaskTest, RaysSeeOnlyTheMaskedLayersAndTriggersWhenAsked) {
  const MaskCase& c = GetParam();
  // Along +z: a trigger zone, a cube, the tap plane.
  GameObject& zone = Box("zone", Vec3(0, 0, 2), Vec3(1.0f));
  // The zone is not passed to On, so it keeps the layer the table calls Default.
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  On(Box("cube", Vec3(0, 0, 4), Vec3(1.0f)), "Cubes");
  On(Box("plane", Vec3(0, 0, 6), Vec3(10, 10, 0.1f)), "TapPlane");
  uint32_t mask = 0;
  for (auto n : c.layers) mask |= engine.layers().GetMask({n});
  RaycastHit hit;
  bool any = world().Raycast(Vec3(0.0f), Vec3(0, 0, 1), &hit, 50.0f, mask, c.triggers);
  EXPECT_EQ(any ? hit.collider->name() : std::string(), c.expectFirst) << c.name;
  auto all = world().RaycastAll(Vec3(0.0f), Vec3(0, 0, 1), 50.0f, mask, c.triggers);
  EXPECT_EQ(all.size(), c.expectAll) << c.name;
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                             [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));
}

// The near faces lie at 1.5 for the zone, 3.5 for the cube and 5.95 for the plane, so "everything"
// must report the zone first and three hits in all. That case also shows UseGlobal letting
// triggers in here, while Ignore drops the zone and leaves the Default layer without a hit.
INSTANTIATE_TEST_SUITE_P(
    Masks, QueryMaskTest,
    ::testing::Values(MaskCase{"tap plane only", {"TapPlane"}, QueryTriggerInteraction::UseGlobal, "plane", 1},
                      MaskCase{"cubes and plane", {"Cubes", "TapPlane"}, QueryTriggerInteraction::Ignore, "cube", 2},
                      MaskCase{"default with triggers", {"Default"}, QueryTriggerInteraction::Collide, "zone", 1},
                      MaskCase{"default without triggers", {"Default"}, QueryTriggerInteraction::Ignore, "", 0},
                      MaskCase{"everything", {"Default", "Cubes", "TapPlane"}, QueryTriggerInteraction::UseGlobal,
                               "zone", 3}),
    [](const auto& info) {
      // GoogleTest wants parameter names made of letters, digits and underscores, so "tap plane
      // only" becomes "tap_plane_only".
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersByMaskInRegistrationOrder) {
  for (int i = 0; i < 10; ++i) On(Box("c" + std::to_string(i), Vec3(0.3f * i, 0, 0), Vec3(0.2f)), "Cubes");
  // Sits exactly where c1 does but on another layer, so the mask alone keeps it out of the result.
  Box("other", Vec3(0.3f, 0, 0), Vec3(0.2f));
  auto found = world().OverlapSphere(Vec3(0.0f), 1.2f, engine.layers().GetMask({"Cubes"}));
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->name());
  // c4 at 1.2: its near face at 1.1 is inside; c5's near face at 1.4 is not.
  EXPECT_EQ(names, (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4"}));
  EXPECT_TRUE(world().OverlapSphere(Vec3(0, 5, 0), 1.0f).empty());
}

TEST_F(QueryTest, IgnoreLayerCollisionLetsBodiesPassThroughAndCanBeUndone) {
  int cubes = engine.layers().NameToLayer("Cubes");
  physics.IgnoreLayerCollision(cubes, cubes);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(cubes, cubes));
  On(Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10)), "Cubes");
  Box("default floor", Vec3(0, -3.5f, 0), Vec3(10, 1, 10));
  GameObject& ball = On(Sphere("ball", Vec3(0, 1, 0), 0.25f), "Cubes");
  Dynamic(ball);
  Steps(60);
  // The ball's own-layer floor has its top at 0 and the default one at -3.0. With radius 0.25 the
  // ball rests at -2.75 on the lower floor, or at 0.25 on the upper one once the pair collides
  // again.
  EXPECT_NEAR(ball.transform().position().y, -2.75f, 0.05f) << "fell through its own layer onto the default one";

  physics.IgnoreLayerCollision(cubes, cubes, false);
  // Left at -2.75, the ball would be below the floor it now has to land on.
  ball.transform().SetPosition(Vec3(0, 1, 0));
  Steps(60);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.05f);
}

// The game turns its settings while its first scene is being built, after
// the scene's world exists but before any step.
TEST_F(QueryTest, SettingsChangedBeforeTheFirstStepReachTheWorldThatExists) {
  int cubes = engine.layers().NameToLayer("Cubes");
  On(Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10)), "Cubes");
  Box("default floor", Vec3(0, -3.5f, 0), Vec3(10, 1, 10));
  GameObject& ball = On(Sphere("ball", Vec3(0, 1, 0), 0.25f), "Cubes");
  Dynamic(ball);
  // Called after the colliders and the body exist, unlike in the test above, where the pair is
  // ignored before any of them is made.
  physics.IgnoreLayerCollision(cubes, cubes);
  Steps(60);
  EXPECT_NEAR(ball.transform().position().y, -2.75f, 0.05f) << "fell through its own layer onto the default one";
}

TEST_F(QueryTest, IgnoringALayerAlsoSilencesItsTriggers) {
  int cubes = engine.layers().NameToLayer("Cubes");
  GameObject& zone = Box("zone", Vec3(0.0f), Vec3(2.0f));
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  zone.AddComponent<TriggerLog>(&log, "zone");
  GameObject& k = On(Box("k", Vec3(0.0f), Vec3(0.2f)), "Cubes");
  // Two static colliders report no trigger events, so k needs a body for the overlap to count; a
  // kinematic one keeps it in place.
  Dynamic(k).SetIsKinematic(true);
  Steps(1);
  EXPECT_EQ(log.size(), 1u);
  // Neither object moves, so the exit can come only from the pair now being ignored.
  physics.IgnoreLayerCollision(0, cubes);
  Steps(1);
  EXPECT_EQ(log.back(), "zone.exit.k");
}

TEST_F(QueryTest, IgnoreLayerCollisionRejectsLayersOutOfRange) {
  // A uint32_t mask has room for layers 0 to 31; 32 and -1 lie just past either end, and each is
  // tried in a different argument.
  EXPECT_THROW(physics.IgnoreLayerCollision(32, 0), std::out_of_range);
  EXPECT_THROW(physics.IgnoreLayerCollision(0, -1), std::out_of_range);
}

}  // namespace
}  // namespace physicstest
