#pragma once
// Contacts between a flat box (a loose cube, btBox2dShape) and a solid box
// (floor, board, wall cube). Bullet would fall back to GJK and EPA for this
// pair, several times slower than its box-box test, which works for it as
// well since the flat box keeps its full 3D extents.

#include "engine/physics/detail/ManifoldAlgorithm.h"

namespace engine::physics_detail {

class FlatBoxAlgorithm final : public ManifoldAlgorithm {
 public:
  using ManifoldAlgorithm::ManifoldAlgorithm;
  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  using CreateFunc = CreateFuncFor<FlatBoxAlgorithm>;
};

}  // namespace engine::physics_detail
