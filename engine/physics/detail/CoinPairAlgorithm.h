#pragma once
// Contacts between two round planar colliders (coins). Their shapes are
// deep cylinders along z that keep their axis, so two of them meet like two
// circles in the plane. Bullet would run GJK, and EPA once they overlap,
// on every pair of a spilling heap of coins; this is a distance between two
// centres. Anything else falls back to the algorithm Bullet would pick.

#include "engine/physics/detail/ManifoldAlgorithm.h"

namespace engine::physics_detail {

class CoinPairAlgorithm final : public ManifoldAlgorithm {
 public:
  using ManifoldAlgorithm::ManifoldAlgorithm;
  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override;

  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    // What Bullet would use for two cylinders.
    btCollisionAlgorithmCreateFunc* fallback = nullptr;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
  };
};

}  // namespace engine::physics_detail
