#pragma once
// Drives the digging head: on every physics step its velocity is set from
// the movement source (joystick or tap steering) or from the device's
// directional input. The rest of the arm follows through its joints.

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace cubedig {

class MoveDirection;

class Control : public engine::Component {
 public:
  // Arm bodies sit on this layer and never collide with each other.
  static constexpr int kArmLayer = 6;

  engine::Ref<MoveDirection> _joy;
  engine::Ref<engine::Rigidbody> _head;
  float _speedKf = 2.0f;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void SetHead(engine::Rigidbody* head);
  void ReplaceJoystick(MoveDirection* joystick);

  // The velocity rule for one step, from the stick direction, the device's
  // held directions and axes, the multiplier and the run's state.
  struct Inputs {
    engine::Vec2 direction{0.0f};
    engine::Vec3 moveVector{0.0f};
    bool left = false, right = false, up = false, down = false;
    bool kinematic = false;
    bool canMove = false;
    float multiplier = 1.0f;
  };
  // False when the head's velocity is to be left alone.
  static bool HeadVelocity(const Inputs& in, float speedKf, engine::Vec3& velocity);
};

}  // namespace cubedig
