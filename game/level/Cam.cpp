#include "game/level/Cam.h"

#include "engine/render/Camera.h"
#include "game/foundation/Preloader.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

engine::Camera* Cam::camera() const { return GetComponent<engine::Camera>(); }
float Cam::Fov() const {
  auto* c = camera();
  return c ? c->fieldOfView : originalFOV;
}
void Cam::SetFov(float f) {
  if (auto* c = camera()) c->fieldOfView = f;
}

void Cam::Awake() {
  const auto& cfg = Preloader::CameraConfig;
  BasePosition = {cfg.x, cfg.y, cfg.z};
}

void Cam::Start() {
  originalFOV = Fov();
  if (zoomedOut) BasePosition = zoomedOut->position();
  RunState::Of(*this).Cam = this;
  RunEvents& run = RunEvents::Of(*this);
  engine::Listen(run.OnGameStart, *this, [this] { StartGameCam(); });
  engine::Listen(run.OnGameEnd, *this, [this] { MenuCam(); });
  subscribed_ = true;
  if (Preloader::ShowLevelAtBeginning.IsEnabled || Preloader::Transition.IsEnabled) ShowWholeLevel();
}

void Cam::OnDisable() {
  if (!subscribed_) return;
  RunEvents& run = RunEvents::Of(*this);
  run.OnGameStart.UnsubscribeOwner(this);
  run.OnGameEnd.UnsubscribeOwner(this);
  subscribed_ = false;
}

void Cam::Update() {
  const float dt = time().DeltaTime();
  if (custom) {
    const engine::Vec3 target(custom->position().x, custom->position().y, BasePosition.z);
    transform().SetPosition(engine::Vector::Lerp(transform().position(), target, dt));
    SetFov(engine::Mathf::Lerp(Fov(), customFOV, dt));
    lerpAmount = dt;
    return;
  }
  SetFov(engine::Mathf::Lerp(Fov(), originalFOV, dt));
  if (!_head) return;
  if (!inGame) {
    transform().SetLocalPosition(BasePosition);
    return;
  }
  const float z = zoomedOut ? zoomedOut->position().z : BasePosition.z;
  const engine::Vec3 target(_head->position().x, _head->position().y, z);
  transform().SetLocalPosition(engine::Vector::Lerp(transform().localPosition(), target, lerpAmount));
  lerpAmount = engine::Mathf::Lerp(lerpAmount, 1.0f, dt);
}

void Cam::ShowWholeLevel() {
  if (!zoomedOut) return;
  custom = zoomedOut;
  customFOV = 45.0f;
  transform().SetPosition({zoomedOut->position().x, zoomedOut->position().y, BasePosition.z});
}

void Cam::SetZeroPos() { transform().SetLocalPosition({0.0f, 2.5f, -10.0f}); }
void Cam::StartGameCam() { inGame = true; }
void Cam::MenuCam() { inGame = false; }
void Cam::SetHead(engine::Transform* head) { _head = head; }

}  // namespace cubedig
