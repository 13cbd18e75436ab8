/*
 * Gives a collision algorithm one contact manifold taken from the dispatcher: the constructor
 * requests it only if the dispatcher lets the pair collide, getAllContactManifolds reports it, and
 * the destructor hands it back.
 */
#include "engine/physics/detail/ManifoldAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

ManifoldAlgorithm::ManifoldAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                                     const btCollisionObjectWrapper* b)
    : btActivatingCollisionAlgorithm(ci, a, b) {
  if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject()))
    manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
}

ManifoldAlgorithm::~ManifoldAlgorithm() {
  // The manifold belongs to the dispatcher, so it is released there, not deleted.
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void ManifoldAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_) manifolds.push_back(manifold_);
}

}  // namespace engine::physics_detail
