#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/States.h"

namespace engine {

namespace physics_detail {
btRigidBody* CurrentBody(const Rigidbody& rb);
btTransform BodyOffset(const Rigidbody& rb);
}  // namespace physics_detail

using physics_detail::FromBt;
using physics_detail::ToBt;

Rigidbody::Rigidbody() : state_(std::make_unique<physics_detail::RigidbodyState>()) {}

Rigidbody::~Rigidbody() {
  if (state_->world) state_->world->UnregisterRigidbody(*this);
}

btRigidBody* Rigidbody::body() const {
  if (!state_->world) return nullptr;
  if (state_->pending) state_->world->Settle(const_cast<Rigidbody&>(*this));
  return physics_detail::CurrentBody(*this);
}

void Rigidbody::Changed() {
  if (state_->world) state_->world->RigidbodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0.0f) || !std::isfinite(mass)) throw std::invalid_argument("Rigidbody: mass must be positive");
  mass_ = mass;
  Changed();
}

void Rigidbody::SetIsKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  Changed();
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  Changed();
}

void Rigidbody::SetConstraints(uint32_t flags) {
  constraints_ = flags & kFreezeAll;
  Changed();
}

namespace {
Vec3 Mask(const Vec3& v, uint32_t c, bool rotation) {
  uint32_t x = rotation ? kFreezeRotationX : kFreezePositionX;
  return {(c & x) ? 0.0f : v.x, (c & (x << 1)) ? 0.0f : v.y, (c & (x << 2)) ? 0.0f : v.z};
}
}  // namespace

Vec3 Rigidbody::velocity() const {
  if (btRigidBody* b = body()) return FromBt(b->getLinearVelocity());
  return state_->velocity;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  Vec3 masked = Mask(v, constraints_ | forcedConstraints(), false);
  if (isKinematic_) return;
  state_->velocity = masked;
  if (btRigidBody* b = body()) {
    b->setLinearVelocity(ToBt(masked));
    if (glm::length(masked) > 0.0f) b->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = body()) return FromBt(b->getAngularVelocity());
  return state_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  Vec3 masked = Mask(w, constraints_ | forcedConstraints(), true);
  if (isKinematic_) return;
  state_->angularVelocity = masked;
  if (btRigidBody* b = body()) {
    b->setAngularVelocity(ToBt(masked));
    if (glm::length(masked) > 0.0f) b->activate(true);
  }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  btRigidBody* b = body();
  if (isKinematic_ || !b) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(f * mass_); break;
  }
  b->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  btRigidBody* b = body();
  if (isKinematic_ || !b) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
      // Mass-independent: scaled by the inertia, so the angular acceleration is t.
      b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::VelocityChange:
      b->applyTorqueImpulse(b->getInvInertiaTensorWorld().inverse() * t);
      break;
  }
  b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  btRigidBody* b = body();
  if (isKinematic_ || !b) return;
  btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
  btVector3 f = ToBt(force);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b->applyForce(f, rel);
  else b->applyImpulse(f, rel);
  b->activate(true);
}

Vec3 Rigidbody::position() const {
  if (state_->moveTarget) return state_->movePosition;
  if (btRigidBody* b = body()) {
    btTransform t = b->getWorldTransform() * physics_detail::BodyOffset(*this).inverse();
    return FromBt(t.getOrigin());
  }
  return transform().position();
}

Quat Rigidbody::rotation() const {
  if (state_->moveTarget) return state_->moveRotation;
  if (btRigidBody* b = body()) {
    btTransform t = b->getWorldTransform() * physics_detail::BodyOffset(*this).inverse();
    return FromBt(t.getRotation());
  }
  return transform().rotation();
}

void Rigidbody::MovePosition(const Vec3& p) {
  Quat r = rotation();
  state_->moveTarget = true;
  state_->movePosition = p;
  state_->moveRotation = r;
}

void Rigidbody::MoveRotation(const Quat& q) {
  Vec3 p = position();
  state_->moveTarget = true;
  state_->movePosition = p;
  state_->moveRotation = glm::normalize(q);
}

void Rigidbody::SetSleepThreshold(float speed) {
  sleepThreshold_ = std::max(0.0f, speed);
  Changed();
}

bool Rigidbody::IsSleeping() const {
  // A kinematic body's rest is the world's business: it follows its
  // transform whatever Bullet calls it.
  btRigidBody* b = body();
  return b && !isKinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = body(); b && !isKinematic_) b->activate(true);
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = body(); b && !isKinematic_) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::OnEnable() {
  if (!simulatedBody()) return;
  scene().Service<PhysicsWorld>().RegisterRigidbody(*this);
}

void Rigidbody::OnDisable() {
  if (state_->world) state_->world->UnregisterRigidbody(*this);
}

void Rigidbody::OnDestroy() {
  if (state_->world) state_->world->UnregisterRigidbody(*this);
}

}  // namespace engine
