#include "engine/physics/detail/CoinPairAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/BulletWorld.h"

namespace engine::physics_detail {

namespace {

// A planar collider's cylinder: its axis is world z as long as the body
// turns about z only, which a planar body does.
const btCylinderShapeZ* Coin(const btCollisionObjectWrapper* w) {
  const btCollisionShape* s = w->getCollisionShape();
  const BodyInfo* info = InfoOf(w->getCollisionObject());
  if (!info || !info->planar || s->getShapeType() != CYLINDER_SHAPE_PROXYTYPE) return nullptr;
  const auto* c = static_cast<const btCylinderShape*>(s);
  return c->getUpAxis() == 2 ? static_cast<const btCylinderShapeZ*>(c) : nullptr;
}

}  // namespace

void CoinPairAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         const btDispatcherInfo&, btManifoldResult* result) {
  if (!manifold_) return;
  result->setPersistentManifold(manifold_);
  const btScalar ra = static_cast<const btCylinderShapeZ*>(a->getCollisionShape())->getRadius();
  const btScalar rb = static_cast<const btCylinderShapeZ*>(b->getCollisionShape())->getRadius();
  const btVector3& ca = a->getWorldTransform().getOrigin();
  const btVector3& cb = b->getWorldTransform().getOrigin();
  btVector3 diff(ca.x() - cb.x(), ca.y() - cb.y(), 0);
  const btScalar len = diff.length();
  const btScalar distance = len - (ra + rb);
  // Like GJK, a point also while the rims are within the manifold's reach,
  // so a coin about to land on another is slowed a step early.
  if (distance < manifold_->getContactBreakingThreshold()) {
    const btVector3 normalOnB = len > SIMD_EPSILON ? diff / len : btVector3(1, 0, 0);
    btVector3 onB = cb + normalOnB * rb;
    onB.setZ((ca.z() + cb.z()) * btScalar(0.5));
    result->addContactPoint(normalOnB, onB, distance);
  }
  result->refreshContactPoints();
}

btCollisionAlgorithm* CoinPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                              const btCollisionObjectWrapper* a,
                                                                              const btCollisionObjectWrapper* b) {
  if (!Coin(a) || !Coin(b)) return fallback->CreateCollisionAlgorithm(ci, a, b);
  return Make<CoinPairAlgorithm>(ci, a, b);
}

}  // namespace engine::physics_detail
