#pragma once
// What our own collision algorithms share: one persistent manifold of their
// own, made when the two objects may collide at all, and no time of impact
// (continuous collision is off). Each algorithm adds its processCollision.

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include <new>

class btPersistentManifold;

namespace engine::physics_detail {

class ManifoldAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  ManifoldAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                    const btCollisionObjectWrapper* b);
  ~ManifoldAlgorithm() override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // Makes a T in the dispatcher's pool of algorithms.
  template <class T>
  static btCollisionAlgorithm* Make(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                                    const btCollisionObjectWrapper* b) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(T));
    return new (mem) T(ci, a, b);
  }
  template <class T>
  struct CreateFuncFor final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
      return Make<T>(ci, a, b);
    }
  };

 protected:
  btPersistentManifold* manifold_ = nullptr;  // null when the two never collide
};

}  // namespace engine::physics_detail
