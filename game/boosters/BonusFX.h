#pragma once
// The sparkle over a cube that paid money on a bonus level.

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class ParticleSystem;
}

namespace cubedig {

class BonusFX : public SingletonMB<BonusFX> {
 public:
  engine::Ref<engine::ParticleSystem> _FX;

  void Start() override;
  void MoveAndPlay(engine::Vec3 worldPosition);
  int plays() const { return plays_; }

 private:
  int plays_ = 0;
};

}  // namespace cubedig
