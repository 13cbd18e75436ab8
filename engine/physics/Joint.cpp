/*
 * Keeps the description of a joint and tells the PhysicsWorld when it changes. Setters of the
 * anchors, axes, connected body or collision flag ask for a full rebuild, while LimitsChanged is
 * for limits alone; without a world neither does anything.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/States.h"

namespace engine {

Joint::Joint() : state_(std::make_unique<physics_detail::JointState>()) {}

Joint::~Joint() {
  // Covers a joint destroyed while still registered, so the world keeps no pointer to it.
  if (state_->world) state_->world->UnregisterJoint(*this);
}

void Joint::Rebuild() {
  // True asks for a new constraint, false in LimitsChanged for new limits on the present one.
  if (state_->world) state_->world->JointChanged(*this, true);
}

void Joint::LimitsChanged() {
  if (state_->world) state_->world->JointChanged(*this, false);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Rebuild();
}
void Joint::SetAnchor(const Vec3& a) {
  anchor_ = a;
  Rebuild();
}
void Joint::SetConnectedAnchor(const Vec3& a) {
  connectedAnchor_ = a;
  Rebuild();
}
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  Rebuild();
}
void Joint::SetAxis(const Vec3& a) {
  axis_ = a;
  Rebuild();
}
void Joint::SetSecondaryAxis(const Vec3& a) {
  secondaryAxis_ = a;
  Rebuild();
}
void Joint::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Rebuild();
}

void Joint::OnEnable() { scene().Service<PhysicsWorld>().RegisterJoint(*this); }

void Joint::OnDisable() {
  if (state_->world) state_->world->UnregisterJoint(*this);
}

void Joint::OnDestroy() {
  if (state_->world) state_->world->UnregisterJoint(*this);
}

}  // namespace engine
