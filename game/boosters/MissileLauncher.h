#pragma once
// The missile strike: switched on, the launcher swings its barrel down
// from 45 degrees to level in four one-second steps, firing a missile at
// each, while the camera pulls back to watch the wall; then it switches
// itself off. A run that ends mid-strike ends the strike with it.

#include <vector>

#include "engine/core/Engine.h"

namespace cubedig {

class MissileLauncher : public engine::Component {
 public:
  static constexpr float kStepSeconds = 1.0f;
  static constexpr float kFieldOfView = 80.0f;
  static constexpr int kShots = 4;

  engine::Ref<engine::Transform> Barrel;
  engine::Ref<engine::Transform> LaunchPoint;
  engine::Prefab missile;
  engine::Ref<engine::Transform> CameraTarget;
  // The launcher stands at the wall's foot on the side away from the arm,
  // this far from the middle.
  float sideX = 6.3f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  int fired() const { return fired_; }
  // The missiles of this strike still flying.
  std::vector<engine::GameObject*> LiveMissiles() const;
  // Stops the strike now: its missiles go, the camera returns.
  void EndStrike();

 private:
  engine::Routine Strike();
  void Fire();
  void ClearCamera();
  engine::Quat BarrelAt(float degrees) const;
  std::vector<engine::Ref<engine::GameObject>> missiles_;
  int fired_ = 0;
  bool cameraHeld_ = false;
};

}  // namespace cubedig
