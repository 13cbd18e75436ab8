#pragma once
// Base of the joints: ties the Rigidbody on this object to `connectedBody`
// (or to the world when it is null). Anchors are in each object's local
// space. With autoConfigureConnectedAnchor the connected anchor is taken
// from where the joint's anchor sits when the joint is first built, so the
// bodies keep the arrangement they were created in.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

class Rigidbody;
namespace physics_detail {
struct JointState;
}

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Rigidbody* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  Vec3 anchor() const { return anchor_; }
  void SetAnchor(const Vec3& a);
  Vec3 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vec3& a);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  // The joint's primary and secondary axes in local space.
  Vec3 axis() const { return axis_; }
  void SetAxis(const Vec3& a);
  Vec3 secondaryAxis() const { return secondaryAxis_; }
  void SetSecondaryAxis(const Vec3& a);
  // Whether the two joined bodies collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // For PhysicsWorld.
  physics_detail::JointState& state() const { return *state_; }
  virtual void ApplyLimits(btGeneric6DofSpring2Constraint& c) const = 0;

 protected:
  // Rebuilds the constraint before the next step.
  void Rebuild();
  // Updates the limits of a built constraint in place.
  void LimitsChanged();

 private:
  Ref<Rigidbody> connectedBody_;
  Vec3 anchor_{0.0f};
  Vec3 connectedAnchor_{0.0f};
  Vec3 axis_{1, 0, 0};
  Vec3 secondaryAxis_{0, 1, 0};
  bool autoConfigure_ = true;
  bool enableCollision_ = false;
  std::unique_ptr<physics_detail::JointState> state_;
};

}  // namespace engine
