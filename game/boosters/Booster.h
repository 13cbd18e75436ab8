#pragma once
// A field pickup: a glowing token on a cube of the wall. The first head to
// touch it releases one of its five effects, the one that suits the player
// best (BoostConditions); the effect object is detached and acts by itself.

#include <array>

#include "engine/core/Engine.h"

namespace cubedig {

class BoostConditions;

class Booster : public engine::Component {
 public:
  engine::Ref<BoostConditions> _boostConditions;
  bool _got = false;
  std::array<engine::Ref<engine::GameObject>, 5> _boosters;

  void Start() override;
  void Update() override;

  // Releases the pickup's effect; once only, whoever touches it.
  void GetBooster();
  // The slot released, or -1 before.
  int released() const { return released_; }

 private:
  int released_ = -1;
  float spin_ = 0.0f;
};

}  // namespace cubedig
