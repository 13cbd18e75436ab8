#pragma once
// Base of every collider component. A collider without a rigid body is
// static: it follows its transform when code moves it, and it never moves
// by itself. A collider on (or below) an object with a Rigidbody moves with
// that body. Triggers report enter/stay/exit to both objects' components
// and push nothing.
//
// Colliders join their scene's PhysicsWorld when enabled on an active object
// and leave it when disabled, deactivated or destroyed; a collider that
// leaves while inside a trigger produces an exit on the next step.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderState;
}

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  // Offset of the shape in the object's local space (scaled with it).
  Vec3 center() const { return center_; }
  void SetCenter(const Vec3& c);
  // A small surface material: friction 0..1 (0.6 by default), bounciness 0..1.
  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }
  void SetMaterial(float friction, float bounciness);

  // The rigid body this collider moves with; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // True while the collider takes part in its world.
  bool isRegistered() const;
  // Coin colliders live in their own planar domain and never meet 3D ones.
  virtual bool isPlanar() const { return false; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // For PhysicsWorld.
  physics_detail::ColliderState& state() const { return *state_; }
  // A new Bullet shape for the given absolute world scale.
  virtual btCollisionShape* CreateShape(const Vec3& scale) const = 0;
  // A flat variant for bodies that move only in their x-y plane and turn
  // only about z (a loose cube), or null. Two flat boxes meet through a 2D
  // box test with two contact points instead of a 3D one with four.
  virtual btCollisionShape* CreatePlanarShape(const Vec3& /*scale*/) const { return nullptr; }

 protected:
  Collider();
  // Call after changing a dimension: the shape is rebuilt now.
  void ShapeChanged();

 private:
  bool isTrigger_ = false;
  Vec3 center_{0.0f};
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  std::unique_ptr<physics_detail::ColliderState> state_;
};

}  // namespace engine
