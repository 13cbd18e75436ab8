#pragma once
// A simulated body. It moves the object it sits on, with the colliders on
// that object (the first one is the body's shape; others ride along) and on
// its children. Adding one at run time to an object whose collider is
// static converts that collider in place, which is cheap.
//
// Kinematic bodies follow their transform (or MovePosition/MoveRotation)
// and push dynamic ones; dynamic bodies write their pose to the transform
// after each step, and a transform moved by code teleports its body.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;

namespace engine {

namespace physics_detail {
struct RigidbodyState;
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  // Linear drag: velocity scales by 1 / (1 + drag * dt) each step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // RigidbodyConstraints flags; frozen axes are world axes.
  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t flags);

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  // Radians per second.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);

  // The body's pose (its object's pose, as of the last step or teleport).
  Vec3 position() const;
  Quat rotation() const;
  // Kinematic bodies travel there during the next step, pushing what is in
  // the way; dynamic bodies are placed there.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  // Speed (m/s) below which a resting body may fall asleep; 0 keeps it awake.
  float sleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float speed);
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // For PhysicsWorld and the joints.
  physics_detail::RigidbodyState& state() const { return *state_; }
  btRigidBody* body() const;
  // Forced on by the planar body.
  virtual uint32_t forcedConstraints() const { return 0; }
  virtual float gravityScale() const { return 1.0f; }
  // False while a planar body is switched off.
  virtual bool simulatedBody() const { return true; }

 protected:
  void Changed();

 private:
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float sleepThreshold_ = 0.08f;
  uint32_t constraints_ = kFreezeNone;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  std::unique_ptr<physics_detail::RigidbodyState> state_;
};

}  // namespace engine
