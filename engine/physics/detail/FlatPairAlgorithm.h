#pragma once
// Contacts between two flat boxes (loose cubes, btBox2dShape). Bullet's own
// 2D box test treats them as general polygons: it walks their edges and
// vertices through four-entry tables for every separation it measures. A
// box's separation along each of its axes has a closed form, so the same
// contacts (same reference face, same clipped points, same depths) come
// for a fraction of that; a falling stream of a thousand cubes keeps over
// two thousand such pairs.

#include "engine/physics/detail/ManifoldAlgorithm.h"

namespace engine::physics_detail {

class FlatPairAlgorithm final : public ManifoldAlgorithm {
 public:
  FlatPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                    const btCollisionObjectWrapper* b);
  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  using CreateFunc = CreateFuncFor<FlatPairAlgorithm>;

 private:
  const btCollisionObject* body0_;  // the manifold's first body
  bool holding_ = false;            // the manifold holds points
};

}  // namespace engine::physics_detail
