#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/States.h"

namespace engine {

void Rigidbody2D::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (!isActiveAndEnabled()) return;
  PhysicsWorld& world = scene().Service<PhysicsWorld>();
  if (!on) {
    std::vector<Collider*> attached = state().colliders;
    for (Collider* c : attached) world.UnregisterCollider(*c, false);
    world.UnregisterRigidbody(*this);
    return;
  }
  world.RegisterRigidbody(*this);
  for (Collider* c : GetComponentsInChildren<Collider>())
    if (c->isActiveAndEnabled() && !c->isRegistered()) world.RegisterCollider(*c);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  Changed();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  Changed();
}

Vec2 Rigidbody2D::velocity2D() const {
  Vec3 v = velocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity2D(const Vec2& v) { SetVelocity(Vec3(v, 0.0f)); }

void Rigidbody2D::AddForce(const Vec2& force, ForceMode2D mode) {
  Rigidbody::AddForce(Vec3(force, 0.0f), mode == ForceMode2D::Impulse ? ForceMode::Impulse : ForceMode::Force);
}

}  // namespace engine
