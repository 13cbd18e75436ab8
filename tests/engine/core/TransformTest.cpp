/*
 * Checks rotations, world and local poses, the child list, lookup by path, change versions and
 * activation of transforms. The fixture gives a parent with one child, both at the origin, and
 * tests add further objects around them. World values are derived from local ones through the
 * parent chain, so most tests change one link and read the result further down. Expected vectors
 * assume left-handed axes with z forward and y up.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component, which suits the small coordinates used
// here.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  Engine engine;
  // Both references are initialised from members above them, so the order engine, parent, child
  // must stay.
  Transform& parent = engine.CreateGameObject("parent").transform();
  Transform& child = engine.CreateGameObject("child", &parent).transform();
};

TEST_F(TransformTest, EulerAnglesFollowZThenXThenY) {
  // +90 about y turns forward into right (left-handed axes).
  ExpectNear(Rotation::Euler(0, 90, 0) * Vector::Forward, Vector::Right);
  // +90 about x turns forward into down.
  ExpectNear(Rotation::Euler(90, 0, 0) * Vector::Forward, Vec3(0, -1, 0));
  // +90 about z turns right into up.
  ExpectNear(Rotation::Euler(0, 0, 90) * Vector::Right, Vector::Up);
  // Order: z first, then x, then y.
  Quat composed = Rotation::Euler(0, 30, 0) * Rotation::Euler(20, 0, 0) * Rotation::Euler(0, 0, 10);
  // In a quaternion product the rightmost factor acts first, so 10 about z comes before 20 about x
  // and 30 about y.
  Quat direct = Rotation::Euler(20, 30, 10);
  EXPECT_NEAR(Rotation::Angle(composed, direct), 0.0f, 1e-3f);
}

TEST_F(TransformTest, EulerRoundTripsIntoZeroTo360) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 5, 270}, {45, 180, 90}, {89, 0, 0}};
  for (const Vec3& e : cases) {
    Vec3 back = Rotation::ToEuler(Rotation::Euler(e));
    // Compared as rotations and not as numbers, since different angle triples can describe the
    // same turn.
    EXPECT_NEAR(Rotation::Angle(Rotation::Euler(back), Rotation::Euler(e)), 0.0f, 0.05f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  ExpectNear(Rotation::ToEuler(Rotation::Euler(10, 20, 30)), Vec3(10, 20, 30), 1e-2f);
  // -10 comes back as 350, its equal in the range from 0 up to but not including 360.
  ExpectNear(Rotation::ToEuler(Rotation::Euler(-10, 0, 0)), Vec3(350, 0, 0), 1e-2f);
}

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
  parent.SetPosition({1, 0, 0});
  parent.SetRotation(Rotation::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (1, 0, 0).
  ExpectNear(child.position(), Vec3(3, 0, 0));
  ExpectNear(child.forward(), Vector::Right);
  ExpectNear(child.lossyScale(), Vec3(2, 2, 2));
  ExpectNear(parent.InverseTransformPoint(child.position()), Vec3(0, 0, 1));
  child.SetPosition({1, 5, 0});
  // The world offset from the parent is (0, 5, 0); the turn about y leaves it alone and the scale
  // of 2 halves it.
  ExpectNear(child.localPosition(), Vec3(0, 2.5f, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
  parent.SetPosition({10, 0, 0});
  Transform& t = engine.CreateGameObject("t").transform();
  t.SetPosition({1, 1, 1});
  // With true the world pose stays and the local one is recomputed: 1 - 10 = -9 on x.
  t.SetParent(&parent, true);
  ExpectNear(t.position(), Vec3(1, 1, 1));
  ExpectNear(t.localPosition(), Vec3(-9, 1, 1));

  Transform& u = engine.CreateGameObject("u").transform();
  u.SetPosition({1, 1, 1});
  // With false the local pose stays, so the object jumps in the world to 10 + 1 = 11 on x.
  u.SetParent(&parent, false);
  ExpectNear(u.localPosition(), Vec3(1, 1, 1));
  ExpectNear(u.position(), Vec3(11, 1, 1));

  // The fixture's child was there first, and new children are added at the end: child, t, u.
  EXPECT_EQ(parent.childCount(), 3);
  EXPECT_EQ(parent.GetChild(0), &child);
  EXPECT_EQ(parent.GetChild(2), &u);
  u.SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(0), &u);
  EXPECT_EQ(u.GetSiblingIndex(), 0);
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
  // Accepting this would close a loop, and a walk up to the root would not end.
  parent.SetParent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, FindByNameAndPath) {
  engine.CreateGameObject("grand", &child);
  EXPECT_EQ(parent.Find("child"), &child);
  EXPECT_EQ(parent.Find("child/grand")->gameObject().name(), "grand");
  EXPECT_EQ(parent.Find("grand"), nullptr) << "only direct children without a path";
  EXPECT_EQ(parent.Find("child/none"), nullptr);
}

TEST_F(TransformTest, VersionChangesForTheMovedTransformAndItsDescendantsOnly) {
  Transform& other = engine.CreateGameObject("other").transform();
  Transform& sibling = engine.CreateGameObject("sibling", &parent).transform();
  Transform& grand = engine.CreateGameObject("grand", &child).transform();
  // Versions are compared just for change; how far they move is left open.
  uint64_t c0 = child.version(), o0 = other.version(), g0 = grand.version();
  parent.SetPosition({0, 1, 0});
  EXPECT_NE(child.version(), c0);
  EXPECT_NE(grand.version(), g0);
  EXPECT_EQ(other.version(), o0);
  // The child and grandchild sit at their local origins, so they land exactly on the parent.
  ExpectNear(grand.position(), Vec3(0, 1, 0));
  // Moving a leaf touches nothing else.
  uint64_t p1 = parent.version(), s1 = sibling.version(), c1 = child.version();
  grand.SetLocalPosition({0, 0, 2});
  EXPECT_NE(grand.version(), g0);
  EXPECT_EQ(parent.version(), p1);
  EXPECT_EQ(sibling.version(), s1);
  EXPECT_EQ(child.version(), c1);
  ExpectNear(grand.position(), Vec3(0, 1, 2));
}

TEST_F(TransformTest, SetLocalPoseSetsAllThreePartsAtOnce) {
  Transform& grand = engine.CreateGameObject("grand", &child).transform();
  grand.SetLocalPosition({0, 0, 1});
  uint64_t c0 = child.version(), g0 = grand.version();
  // The first factor is twice the identity, so the product is the 90 degree turn with length 2.
  // Normalising has to remove the length and leave the turn.
  child.SetLocalPose({1, 2, 3}, Quat(2.0f, 0.0f, 0.0f, 0.0f) * Rotation::Euler(0, 90, 0), {2, 2, 2});
  EXPECT_EQ(child.localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(glm::length(child.localRotation()), 1.0f, 1e-6f) << "the rotation is normalised";
  EXPECT_NEAR(Rotation::Angle(child.localRotation(), Rotation::Euler(0, 90, 0)), 0.0f, 1e-3f);
  EXPECT_EQ(child.localScale(), Vec3(2, 2, 2));
  EXPECT_NE(child.version(), c0);
  // The grandchild's own local pose is untouched, but its world pose has moved with the child.
  EXPECT_NE(grand.version(), g0);
  // The child's forward is world right, scaled by 2.
  ExpectNear(grand.position(), Vec3(3, 2, 3));
}

TEST_F(TransformTest, ActivationFollowsTheNewParent) {
  Transform& inactive = engine.CreateGameObject("inactive").transform();
  inactive.gameObject().SetActive(false);
  child.SetParent(&inactive);
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  // Without a parent the child's own flag decides again; being under an inactive parent did not
  // clear it.
  child.SetParent(nullptr);
  EXPECT_TRUE(child.gameObject().activeInHierarchy());
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  Transform& t = engine.CreateGameObject("t").transform();
  t.SetPosition({0, 0, -5});
  t.LookAt({0, 0, 5});
  ExpectNear(t.forward(), Vector::Forward);
  // The direction counts, not the point: (5, 0, -5) minus (0, 0, -5) is (5, 0, 0).
  t.LookAt({5, 0, -5});
  ExpectNear(t.forward(), Vector::Right);
  ExpectNear(t.up(), Vector::Up);
}

}  // namespace
