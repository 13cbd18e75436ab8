/*
 * Enabling the object starts a strike: the launcher takes its side, aims, claims the camera and
 * runs the routine that swings and fires. The strike ends when that routine switches the object
 * off or when the run's end calls EndStrike. Missiles can outlast the launcher's active time, so
 * missiles_ keeps track of them for EndStrike to remove.
 */
#include "game/boosters/MissileLauncher.h"

#include "game/boosters/Missile.h"
#include "game/level/Cam.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

void MissileLauncher::Awake() {
  // Listened to while the launcher rests too: it is switched on by the booster.
  engine::Listen(RunEvents::Of(*this).OnGameEnd, *this, [this] { EndStrike(); });
}

engine::Quat MissileLauncher::BarrelAt(float degrees) const {
  // The launcher's own right is "forward" for the barrel: a launcher turned
  // to face the other way fires the other way.
  return transform().rotation() * engine::Rotation::Euler({0.0f, 0.0f, degrees});
}

void MissileLauncher::OnEnable() {
  fired_ = 0;
  missiles_.clear();
  // An arm at x 2 puts the launcher at -6.3 unturned, one at x -2 puts it at 6.3 turned by 180
  // degrees. This comes before aiming, since BarrelAt builds on the launcher's rotation.
  if (const auto& mount = RunState::Of(*this).armMount) {
    const bool armOnRight = mount->position.x >= 0.0f;
    const engine::Vec3 p = transform().position();
    transform().SetPositionAndRotation({armOnRight ? -sideX : sideX, p.y, p.z},
                                       engine::Rotation::Euler({0.0f, armOnRight ? 0.0f : 180.0f, 0.0f}));
  }
  if (engine::Transform* barrel = Barrel.Get()) barrel->SetRotation(BarrelAt(45.0f));
  if (cubedig::Cam* cam = RunState::Of(*this).Cam.Get(); cam && CameraTarget) {
    cam->custom = CameraTarget;
    cam->customFOV = kFieldOfView;
    cameraHeld_ = true;
  }
  StartCoroutine(Strike());
}

void MissileLauncher::OnDisable() { ClearCamera(); }

void MissileLauncher::ClearCamera() {
  // Strike clears the camera and then disables the object, which leads here again; the flag makes
  // that second call do nothing.
  if (!cameraHeld_) return;
  cameraHeld_ = false;
  if (cubedig::Cam* cam = RunState::Of(*this).Cam.Get(); cam && cam->custom.Get() == CameraTarget.Get())
    cam->custom = nullptr;
}

engine::Routine MissileLauncher::Strike() {
  // The first entry equals the starting angle, so the barrel holds for a second before the first
  // shot. Shots come at about 1, 2, 3 and 4 seconds, at 45, 30, 15 and 0 degrees; the last entry
  // only holds the view a second longer.
  const float angles[] = {45.0f, 30.0f, 15.0f, 0.0f, 0.0f};
  float from = 45.0f;
  for (int step = 0; step < 5; ++step) {
    const float to = angles[step];
    for (float t = 0.0f; t < kStepSeconds;) {
      co_await engine::Wait::Frame();
      t += time().DeltaTime();
      const float k = t >= kStepSeconds ? 1.0f : t / kStepSeconds;
      if (engine::Transform* barrel = Barrel.Get()) barrel->SetRotation(BarrelAt(from + (to - from) * k));
    }
    from = to;
    if (step < kShots) Fire();
  }
  ClearCamera();
  gameObject().SetActive(false);
}

void MissileLauncher::Fire() {
  RunEvents::Of(*this).hapticRequested.Invoke(HapticType::Small);
  if (!missile.build) return;
  engine::Transform* point = LaunchPoint.Get();
  const engine::Vec3 at = point ? point->position() : transform().position();
  const engine::Quat facing = point ? point->rotation() : transform().rotation();
  engine::GameObject& m = engine().Instantiate(missile, at, facing);
  m.SetActive(true);
  missiles_.emplace_back(&m);
  ++fired_;
}

std::vector<engine::GameObject*> MissileLauncher::LiveMissiles() const {
  std::vector<engine::GameObject*> out;
  for (const auto& m : missiles_)
    if (m && !m->IsDestroyPending()) out.push_back(m.Get());
  return out;
}

void MissileLauncher::EndStrike() {
  for (engine::GameObject* m : LiveMissiles()) {
    // Destruction can stay pending for a moment, and disarming first keeps the missile from
    // bursting meanwhile.
    if (auto* missile = m->GetComponent<Missile>()) missile->Disarm();
    engine().Destroy(m);
  }
  missiles_.clear();
  ClearCamera();
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

}  // namespace cubedig
