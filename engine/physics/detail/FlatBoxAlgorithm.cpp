#include "engine/physics/detail/FlatBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBox2dShape.h>
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

namespace {
btVector3 HalfExtents(const btCollisionShape* s) {
  if (s->getShapeType() == BOX_2D_SHAPE_PROXYTYPE) return static_cast<const btBox2dShape*>(s)->getHalfExtentsWithMargin();
  return static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
}

// True when the two boxes are further apart than `gap` along one of their
// six face normals. Most pairs of a loose cube are near misses: a cube
// falling past the wall, its box overlapping tilted wall cubes' boxes.
// This test is a fraction of the box-box detector's setup.
bool Apart(const btTransform& ta, const btVector3& ha, const btTransform& tb, const btVector3& hb, btScalar gap) {
  const btMatrix3x3& a = ta.getBasis();
  const btMatrix3x3& b = tb.getBasis();
  const btVector3 d = tb.getOrigin() - ta.getOrigin();
  const btMatrix3x3 r = a.transposeTimes(b);  // b's axes in a's frame
  const btVector3 da = d * a;                 // d in a's frame
  const btVector3 db = d * b;                 // d in b's frame
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = hb[0] * btFabs(r[i][0]) + hb[1] * btFabs(r[i][1]) + hb[2] * btFabs(r[i][2]);
    if (btFabs(da[i]) > ha[i] + rb + gap) return true;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = ha[0] * btFabs(r[0][j]) + ha[1] * btFabs(r[1][j]) + ha[2] * btFabs(r[2][j]);
    if (btFabs(db[j]) > ra + hb[j] + gap) return true;
  }
  return false;
}

}  // namespace

void FlatBoxAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        const btDispatcherInfo& info, btManifoldResult* result) {
  if (!manifold_) return;
  const btVector3 ha = HalfExtents(a->getCollisionShape());
  const btVector3 hb = HalfExtents(b->getCollisionShape());
  // Boxes further apart than the manifold's breaking distance touch
  // nowhere; what the manifold still holds from before is stale.
  if (Apart(a->getWorldTransform(), ha, b->getWorldTransform(), hb, manifold_->getContactBreakingThreshold())) {
    if (manifold_->getNumContacts() > 0) manifold_->clearManifold();
    return;
  }
  btBoxShape boxA(ha);
  btBoxShape boxB(hb);
  result->setPersistentManifold(manifold_);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
  input.m_transformA = a->getWorldTransform();
  input.m_transformB = b->getWorldTransform();
  btBoxBoxDetector detector(&boxA, &boxB);
  detector.getClosestPoints(input, *result, info.m_debugDraw);
  result->refreshContactPoints();
}

}  // namespace engine::physics_detail
