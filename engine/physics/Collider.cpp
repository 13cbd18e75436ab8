/*
 * Joins and leaves the scene's PhysicsWorld as the component is enabled, disabled and destroyed,
 * and passes property changes on. The world pointer in the state tells whether the collider is
 * registered; setters called before that only store their values, which registration reads later.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/States.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<physics_detail::ColliderState>()) {}

Collider::~Collider() {
  // Normally gone from the world in OnDisable; a collider destroyed before
  // it ever woke was never registered.
  if (state_->world) state_->world->UnregisterCollider(*this, false);
}

void Collider::SetIsTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  if (state_->world) state_->world->ColliderChanged(*this);
}

void Collider::SetCenter(const Vec3& c) {
  center_ = c;
  ShapeChanged();
}

void Collider::SetMaterial(float friction, float bounciness) {
  friction_ = std::clamp(friction, 0.0f, 1.0f);
  bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
  if (state_->world) state_->world->ColliderChanged(*this);
}

void Collider::ShapeChanged() {
  if (state_->world) state_->world->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Unregistered colliders return here, so the search below runs only for one registered as
  // static.
  if (state_->info.rigidbody || !state_->world) return state_->info.rigidbody;
  // A rigid body added this frame takes its colliders on first use.
  Rigidbody* rb = gameObject().GetComponentInParent<Rigidbody>();
  return rb && rb->state().pending && rb->state().world == state_->world ? rb : nullptr;
}
bool Collider::isRegistered() const { return state_->world != nullptr; }

void Collider::OnEnable() {
  // Under a rigid body that is not simulated the collider stays out of the world altogether.
  if (Rigidbody* rb = gameObject().GetComponentInParent<Rigidbody>(); rb && !rb->simulatedBody()) return;
  scene().Service<PhysicsWorld>().RegisterCollider(*this);
}

void Collider::OnDisable() {
  if (state_->world) state_->world->UnregisterCollider(*this, false);
}

void Collider::OnDestroy() {
  // A collider disabled earlier has no world any more, but the one it left may still owe it exits.
  if (state_->world) state_->world->UnregisterCollider(*this, true);
  else if (state_->lastWorld) state_->lastWorld->FlushExits(*this);
  state_->lastWorld = nullptr;
}

}  // namespace engine
