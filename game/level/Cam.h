#pragma once
// The main camera's behaviour: rests at its base position in the menu,
// follows the digging head during a run with a pull that tightens frame by
// frame, and glides to a custom target with its own field of view.

#include "engine/core/Engine.h"

namespace engine {
class Camera;
}

namespace cubedig {

class Cam : public engine::Component {
 public:
  engine::Ref<engine::Transform> _head;
  engine::Vec3 BasePosition{0.0f};
  engine::Ref<engine::Transform> zoomedOut;
  engine::Ref<engine::Transform> custom;
  float customFOV = 60.0f;
  float originalFOV = 60.0f;
  float lerpAmount = 0.0f;
  bool inGame = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void ShowWholeLevel();
  void SetZeroPos();
  void StartGameCam();
  void MenuCam();
  void SetHead(engine::Transform* head);

 private:
  engine::Camera* camera() const;
  float Fov() const;
  void SetFov(float f);
  bool subscribed_ = false;
};

}  // namespace cubedig
