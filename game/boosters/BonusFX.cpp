#include "game/boosters/BonusFX.h"

#include "engine/render/ParticleSystem.h"

namespace cubedig {

void BonusFX::Start() {
  if (engine::ParticleSystem* fx = _FX.Get()) fx->Stop(true);
}

void BonusFX::MoveAndPlay(engine::Vec3 worldPosition) {
  engine::ParticleSystem* fx = _FX.Get();
  ++plays_;
  if (!fx) return;
  fx->transform().SetPosition(worldPosition);
  // A burst per cube: a looping emitter would blur a run of cubes into one glow.
  fx->Emit(8);
}

}  // namespace cubedig
