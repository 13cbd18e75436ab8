#pragma once
// One drilling drone: docked beside the machine between runs, it flies to
// random cubes of the picture for as long as its tank lasts, drilling what
// it passes over, then flies back to its dock. Its flight is integrated
// here (a push towards the target against air drag) rather than left to
// contacts, so it never shoves the wall or the arm.

#include "engine/core/Engine.h"

namespace engine {
class Rigidbody;
}

namespace cubedig {

class DroneHead;

class DroneHandler : public engine::Component {
 public:
  static constexpr float kReturnSeconds = 0.5f;
  static constexpr float kMinTargetY = 1.0f;
  // Air drag per second: the push settles into a cruising speed.
  static constexpr float kDrag = 2.5f;

  engine::Ref<DroneHead> Head;
  engine::Ref<engine::Rigidbody> Body;
  float ChangeTargetDist = 1.0f;
  float ChangeTargetTime = 10.0f;
  engine::Vec3 InitialPos{0.0f};
  engine::Vec3 InitialRot{0.0f};
  float Strength = 10.0f;
  // Push per unit of Strength (the drone is light).
  float pushScale = 0.9f;
  engine::Ref<engine::GameObject> DepleteFX;
  engine::Ref<engine::GameObject> FuelDock;
  engine::Ref<engine::Transform> FillAmount;
  float _drillTime = 0.0f;
  float _targetTimer = 0.0f;
  engine::Vec3 _target{0.0f};
  float _initialTime = 0.0f;

  void FixedUpdate() override;

  void OnGameStarted(int duration);
  void StartDrilling();
  void StopDrilling(bool instant);
  void DoReset();
  void OnRVTaken();
  bool IsDrilling() const { return _drillTime > 0.0f; }
  bool IsReturning() const { return returning_; }
  void FindNewTarget();
  engine::Vec3 velocity() const { return velocity_; }

 private:
  engine::Routine ReturnToDock();
  void SetGauge(float share);
  engine::RoutineHandle return_;
  bool returning_ = false;
  engine::Vec3 velocity_{0.0f};
};

}  // namespace cubedig
