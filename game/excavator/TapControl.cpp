/*
 * Turns a held pointer into a steering direction for the head. Each physics step casts a ray while
 * the pointer is down, stores the hit in currentTarget, then derives a unit direction from it that
 * Direction() hands out. The target outlives the press, so the head keeps heading for the last
 * point after release. Nothing moves until StartControl has been called and tapControlChosen,
 * valid and _headPos are set.
 */
#include "game/excavator/TapControl.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/run/SaveKeys.h"

namespace cubedig {

void TapControl::Start() {
  if (layerMask == 0) {
    const int layer = engine().layers().NameToLayer("TapPlane");
    // A negative index means the layer name is unknown; shifting by it would be undefined, so the
    // mask then stays 0.
    if (layer >= 0) layerMask = 1 << layer;
  }
  if (_guide) _guide->SetActive(false);
  if (Preloader::TapControlConfig.IsEnabled && PlatformPrefs::GetInt(RunKeys::First, 0) == 0) {
    if (_guide) _guide->SetActive(true);
    StartCoroutine(GuideRoutine());
  }
}

// Waits for the first non-zero direction, which Steer produces, then leaves the guide up another
// 1.5 seconds.
engine::Routine TapControl::GuideRoutine() {
  while (direction == engine::Vec2(0.0f)) co_await engine::Wait::FixedStep();
  co_await engine::Wait::Seconds(1.5f);
  if (_guide) _guide->SetActive(false);
}

void TapControl::StartControl() { canControl = true; }

void TapControl::StopControl() {
  canControl = false;
  // Zero is the mark for "no target", so after a later StartControl the head rests until a new hit
  // is stored.
  currentTarget = engine::Vec2(0.0f);
  direction = engine::Vec2(0.0f);
  if (wayTrajectory) wayTrajectory->SetLocalPosition(engine::Vec3(0.0f));
}

void TapControl::FixedUpdate() {
  if (!_headPos || !canControl || !tapControlChosen || !valid) return;
  if (pressed) {
    engine::Camera* cam = engine::Camera::main(engine());
    engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
    if (cam && input) {
      const engine::Ray ray = cam->ScreenPointToRay(input->pointerPositionBottomLeft());
      engine::RaycastHit hit;
      if (scene().Service<engine::PhysicsWorld>().Raycast(ray.origin, ray.direction, &hit, kRayLength,
                                                         static_cast<uint32_t>(layerMask)))
        currentTarget = {hit.point.x, hit.point.y};
    }
  }
  // Runs without a press too, which is what carries the head on to a target tapped earlier.
  const engine::Vec3 head = _headPos->position();
  Steer({head.x, head.y});
}

void TapControl::Steer(engine::Vec2 headPosition) {
  if (currentTarget == engine::Vec2(0.0f)) return;
  const engine::Vec2 d = currentTarget - headPosition;
  const float distance = glm::length(d);
  // The stop distance also keeps the division away from zero. With the head at (1, 1) and the
  // target at (4, 5), d is (3, 4), distance 5 and direction (0.6, 0.8).
  direction = distance < kStopDistance ? engine::Vec2(0.0f) : d / distance;

  if (!wayTrajectory) return;
  const float headZ = _headPos ? _headPos->position().z : wayTrajectory->position().z;
  wayTrajectory->SetPosition({currentTarget.x, currentTarget.y, headZ});
  if (distance > 0.0f) wayTrajectory->LookAt({headPosition.x, headPosition.y, headZ});
  // The arrow's origin lies on the target and its z axis points at the head, so a z scale equal to
  // the distance makes local z 1 land on the head and the child's 0.5 land halfway.
  wayTrajectory->SetLocalScale({1.0f, 1.0f, distance});
  if (wayTrajectory->childCount() > 0) {
    const bool targetLeftOfHead = currentTarget.x < headPosition.x;
    wayTrajectory->GetChild(0)->SetLocalPosition({targetLeftOfHead ? 0.42f : -0.42f, 0.0f, 0.5f});
  }
  // The colour blend is complete one unit away: 0.25 gives a quarter of the blend, 3.0 gives
  // maxDistanceColor.
  const float t = std::min(distance, 1.0f);
  const engine::Color c{engine::Mathf::Lerp(minDistanceColor.r, maxDistanceColor.r, t),
                        engine::Mathf::Lerp(minDistanceColor.g, maxDistanceColor.g, t),
                        engine::Mathf::Lerp(minDistanceColor.b, maxDistanceColor.b, t),
                        engine::Mathf::Lerp(minDistanceColor.a, maxDistanceColor.a, t)};
  for (const auto& sprite : directionSprites)
    if (sprite) sprite->material().color = c;
}

}  // namespace cubedig
