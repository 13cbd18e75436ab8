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
}  // namespace

FlatBoxAlgorithm::FlatBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                                   const btCollisionObjectWrapper* b)
    : btActivatingCollisionAlgorithm(ci, a, b) {
  if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject())) {
    manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    ownManifold_ = true;
  }
}

FlatBoxAlgorithm::~FlatBoxAlgorithm() {
  if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void FlatBoxAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        const btDispatcherInfo& info, btManifoldResult* result) {
  if (!manifold_) return;
  btBoxShape boxA(HalfExtents(a->getCollisionShape()));
  btBoxShape boxB(HalfExtents(b->getCollisionShape()));
  result->setPersistentManifold(manifold_);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
  input.m_transformA = a->getWorldTransform();
  input.m_transformB = b->getWorldTransform();
  btBoxBoxDetector detector(&boxA, &boxB);
  detector.getClosestPoints(input, *result, info.m_debugDraw);
  if (ownManifold_) result->refreshContactPoints();
}

void FlatBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* FlatBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                             const btCollisionObjectWrapper* a,
                                                                             const btCollisionObjectWrapper* b) {
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(FlatBoxAlgorithm));
  return new (mem) FlatBoxAlgorithm(ci, a, b);
}

}  // namespace engine::physics_detail
