/*
 * Each physics step gathers joystick, device and run state into an Inputs value, which the static
 * HeadVelocity turns into a velocity or a decision to leave the head alone. It reads no component
 * state, so the rule can be exercised without a scene.
 */
#include "game/excavator/Control.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/excavator/InputController.h"
#include "game/run/MoveDirection.h"
#include "game/foundation/Preloader.h"
#include "game/run/RunState.h"

namespace cubedig {

void Control::Awake() {
  RunState::Of(*this).Control = this;
}

void Control::Start() {
  if (auto* physics = engine().GetSystem<engine::PhysicsSystem>()) physics->IgnoreLayerCollision(kArmLayer, kArmLayer);
  else scene().Service<engine::PhysicsWorld>().IgnoreLayerCollision(kArmLayer, kArmLayer);
}

void Control::SetHead(engine::Rigidbody* head) { _head = head; }
void Control::ReplaceJoystick(MoveDirection* joystick) { _joy = joystick; }

bool Control::HeadVelocity(const Inputs& in, float speedKf, engine::Vec3& velocity) {
  // Tested before the other cases, so a boosted head follows the stick direction only: direction
  // (1, 0), speed 2 and multiplier 1.5 give (3, 0, 0).
  if (in.multiplier > 1.0f) {
    velocity = {in.direction.x * speedKf * in.multiplier, in.direction.y * speedKf * in.multiplier, 0.0f};
    return true;
  }
  if (in.kinematic) return false;
  if (!in.canMove) {
    // Zero is written rather than returning false, so a moving head stops instead of coasting.
    velocity = engine::Vec3(0.0f);
    return true;
  }
  const bool anyHeld = in.left || in.right || in.up || in.down;
  // The stick steers only while the device gives no input; its length is kept, so a half tilt
  // moves at half speed.
  if (in.moveVector == engine::Vec3(0.0f) && !anyHeld) {
    velocity = {in.direction.x * speedKf, in.direction.y * speedKf, 0.0f};
    return true;
  }
  // Right wins over left, and up over down, when both are held.
  const float h = in.right ? 1.0f : (in.left ? -1.0f : 0.0f);
  const float v = in.up ? 1.0f : (in.down ? -1.0f : 0.0f);
  // Normalizing keeps diagonals from being faster: right and up at speed 2 give about (1.41, 1.41,
  // 0).
  velocity = engine::Vector::Normalized(engine::Vec3(h, v, 0.0f) + in.moveVector) * speedKf;
  return true;
}

void Control::FixedUpdate() {
  engine::Rigidbody* head = _head.Get();
  if (!head) return;
  Inputs in;
  if (MoveDirection* joy = _joy.Get()) in.direction = joy->Direction();
  in.multiplier = Preloader::ABTestConfig.MovementSpeedMultiplier;
  in.kinematic = head->isKinematic();
  in.canMove = RunState::Of(*this).canMove;
  if (InputController* input = InputController::Instance()) {
    in.moveVector = input->MoveVector();
    in.left = input->LeftPressed();
    in.right = input->RightPressed();
    in.up = input->UpPressed();
    in.down = input->DownPressed();
  }
  engine::Vec3 velocity;
  if (HeadVelocity(in, _speedKf, velocity)) head->SetVelocity(velocity);
}

}  // namespace cubedig
