#pragma once
// One missile of a strike: it flies along its right axis, its path bending
// by a steady turn, and bursts on the first cube of the wall it meets,
// knocking loose every intact cube within the blast.

#include "engine/core/Engine.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace cubedig {

class Missile : public engine::Component {
 public:
  static constexpr float kLife = 5.0f;

  float Speed = 7.0f;
  float DropRate = -6.0f;
  float blastRadius = 1.2f;
  engine::Ref<engine::Rigidbody> thisRigid;
  engine::Prefab ExplosionEffect;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Knocks loose the intact cubes around p; how many.
  int Explode();
  bool exploded() const { return exploded_; }
  // A missile of a strike that was called off never bursts.
  void Disarm() { exploded_ = true; }

 private:
  bool exploded_ = false;
};

}  // namespace cubedig
