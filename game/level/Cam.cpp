#include "game/level/Cam.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Preloader.h"
#include "game/level/LevelWall.h"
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
  UpdateShake(dt);
  if (custom) {
    following_ = false;
    const engine::Vec3 target(custom->position().x, custom->position().y, BasePosition.z);
    transform().SetPosition(engine::Vector::Lerp(transform().position(), target, dt));
    SetFov(engine::Mathf::Lerp(Fov(), customFOV, dt));
    lerpAmount = dt;
    return;
  }
  SetFov(engine::Mathf::Lerp(Fov(), originalFOV, dt));
  if (!_head) return;
  if (!inGame) {
    following_ = false;
    transform().SetLocalPosition(BasePosition);
    return;
  }
  Follow(dt);
}

void Cam::Follow(float dt) {
  const float z = zoomedOut ? zoomedOut->position().z : BasePosition.z;
  const engine::Vec3 head = _head->position();
  engine::Vec3 aim(head.x, head.y, z);
  Bounds picture;
  const bool held = WallBounds(picture);
  const View view = CurrentView();
  if (held) {
    const engine::Vec2 centre = (picture.min + picture.max) * 0.5f;
    aim = {centre.x + (head.x - centre.x) * kHeadWeight, centre.y + (head.y - centre.y) * kHeadWeight, z};
    aim = Hold(aim, picture, view);
  }
  // The spring starts where the camera is, at rest, whenever following
  // begins: a run's start, or a custom target let go.
  if (!following_) {
    spring_ = transform().localPosition();
    springVelocity_ = engine::Vec3(0.0f);
    following_ = true;
  }
  // The aim is inside the limits, yet a spring still moving outwards could
  // carry past them; on an axis where it was inside it stops at the limit.
  // One that starts outside (a camera let go by a custom target far off)
  // glides in instead of jumping.
  const engine::Vec3 before = spring_;
  const engine::Vec3 wasHeld = held ? Hold(before, picture, view) : before;
  spring_.x = engine::Mathf::SmoothDamp(spring_.x, aim.x, springVelocity_.x, kFollowTime, dt);
  spring_.y = engine::Mathf::SmoothDamp(spring_.y, aim.y, springVelocity_.y, kFollowTime, dt);
  spring_.z = engine::Mathf::SmoothDamp(spring_.z, aim.z, springVelocity_.z, kFollowTime, dt);
  if (held) {
    const engine::Vec3 kept = Hold(spring_, picture, view);
    if (wasHeld.x == before.x && kept.x != spring_.x) {
      spring_.x = kept.x;
      springVelocity_.x = 0.0f;
    }
    if (wasHeld.y == before.y && kept.y != spring_.y) {
      spring_.y = kept.y;
      springVelocity_.y = 0.0f;
    }
  }
  transform().SetLocalPosition(engine::Vector::Lerp(transform().localPosition(), spring_, lerpAmount));
  lerpAmount = engine::Mathf::Lerp(lerpAmount, 1.0f, dt);
}

bool Cam::WallBounds(Bounds& out) const {
  const engine::Transform* w = wall.Get();
  if (!w) return false;
  const float half = static_cast<float>(LevelWall::kGridSize) * LevelWall::kCubeSize * 0.5f;
  const engine::Vec3 at = w->position();
  out.min = {at.x - half, at.y};
  out.max = {at.x + half, at.y + 2.0f * half};
  // The cubes are centred on the plane; their front faces are nearer and
  // look a little larger, so the limits are taken there.
  out.z = at.z - LevelWall::kCubeSize * 0.5f;
  return true;
}

Cam::View Cam::CurrentView() const {
  View v;
  v.fov = Fov();
  const engine::Screen& screen = engine().screen();
  v.aspect = screen.aspect();
  const float height = static_cast<float>(screen.height());
  if (height <= 0.0f) return v;
  for (const auto& ref : hud) {
    const engine::RectTransform* rect = ref.Get();
    if (!rect || !rect->gameObject().activeInHierarchy()) continue;
    const auto corners = rect->GetWorldCorners();
    float bottom = corners[0].y;
    for (const auto& c : corners) bottom = std::min(bottom, c.y);
    v.hudTop = std::max(v.hudTop, 1.0f - bottom / height);
  }
  // A HUD reaching past the middle is a layout gone wrong; the picture
  // keeps at least half the screen.
  v.hudTop = std::clamp(v.hudTop, 0.0f, 0.5f);
  return v;
}

engine::Vec3 Cam::Hold(engine::Vec3 aim, const Bounds& picture, const View& view, float margin) {
  const float distance = picture.z - aim.z;
  if (distance <= 0.0f) return aim;
  const float halfHeight = distance * std::tan(view.fov * 0.5f * engine::Mathf::Deg2Rad);
  const float halfWidth = halfHeight * view.aspect;
  // The free area runs from the bottom of the screen to the HUD's edge:
  // camera y - halfHeight up to camera y + halfHeight * (1 - 2 hudTop).
  auto limit = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; };
  const float loX = picture.max.x + margin - halfWidth;
  const float hiX = picture.min.x - margin + halfWidth;
  const float loY = picture.max.y + margin - halfHeight * (1.0f - 2.0f * view.hudTop);
  const float hiY = picture.min.y - margin + halfHeight;
  return {limit(aim.x, loX, hiX), limit(aim.y, loY, hiY), aim.z};
}

void Cam::Shake(float pixels, float seconds) {
  if (pixels <= 0.0f || seconds <= 0.0f) return;
  // A bigger shake replaces a smaller one still running; a smaller one
  // waits its turn rather than cutting a big one short.
  const float left = shakeLength_ > 0.0f ? shakePixels_ * (1.0f - shakeTime_ / shakeLength_) : 0.0f;
  if (pixels < left) return;
  shakePixels_ = pixels;
  shakeLength_ = seconds;
  shakeTime_ = 0.0f;
}

void Cam::UpdateShake(float dt) {
  engine::Camera* c = camera();
  if (shakeLength_ <= 0.0f) return;
  shakeTime_ += dt;
  if (shakeTime_ >= shakeLength_ || !c) {
    shakeLength_ = 0.0f;
    if (c) c->drawShift = engine::Vec2(0.0f);
    return;
  }
  const float strength = shakePixels_ * (1.0f - shakeTime_ / shakeLength_);
  c->drawShift = {shakeRandom_.Range(-1.0f, 1.0f) * strength, shakeRandom_.Range(-1.0f, 1.0f) * strength};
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
