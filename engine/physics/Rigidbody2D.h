#pragma once
// The planar bodies of the coins: constrained Bullet bodies that move in
// their own x-y plane, turn only about z and meet only planar colliders
// (BoxCollider2D, CircleCollider2D). Switching `simulated` off takes the
// body out of the world without losing its settings, as the coin pool does.

#include "engine/physics/Rigidbody.h"

namespace engine {

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Rigidbody {
 public:
  Rigidbody2D() = default;

  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  float gravityScale() const override { return gravityScale_; }
  void SetGravityScale(float s);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);

  Vec2 velocity2D() const;
  void SetVelocity2D(const Vec2& v);
  using Rigidbody::AddForce;
  void AddForce(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);

  uint32_t forcedConstraints() const override {
    return kFreezePositionZ | kFreezeRotationX | kFreezeRotationY | (freezeRotation_ ? kFreezeRotationZ : 0u);
  }
  bool simulatedBody() const override { return simulated_; }

 private:
  bool simulated_ = true;
  bool freezeRotation_ = false;
  float gravityScale_ = 1.0f;
};

}  // namespace engine
