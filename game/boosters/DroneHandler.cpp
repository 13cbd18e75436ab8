#include "game/boosters/DroneHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/boosters/DroneHead.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/level/Map.h"
#include "game/run/UpgradeType.h"

namespace cubedig {

void DroneHandler::SetGauge(float share) {
  if (engine::Transform* gauge = FillAmount.Get()) gauge->SetLocalScale({1.0f, std::clamp(share, 0.0f, 1.0f), 1.0f});
}

void DroneHandler::DoReset() {
  StopCoroutine(return_);
  return_ = {};
  returning_ = false;
  _drillTime = 0.0f;
  velocity_ = engine::Vec3(0.0f);
  transform().SetPositionAndRotation(InitialPos, engine::Rotation::Euler(InitialRot));
  _target = InitialPos;
  if (FuelDock) FuelDock->SetActive(true);
  SetGauge(0.0f);
}

void DroneHandler::OnGameStarted(int duration) {
  DoReset();
  _drillTime = static_cast<float>(duration);
  StartDrilling();
}

void DroneHandler::StartDrilling() {
  // A refill during the flight home: the drone turns round where it is.
  StopCoroutine(return_);
  return_ = {};
  returning_ = false;
  if (DroneHead* head = Head.Get()) {
    head->SetDrillEnabled(true);
    head->amount = 2 * PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Power));
  }
  FindNewTarget();
  _initialTime = _drillTime;
  SetGauge(1.0f);
}

void DroneHandler::FindNewTarget() {
  Map* map = engine().FindObjectOfType<Map>();
  // A bonus picture is not in the wall list; its cubes are the wall's children.
  const std::vector<engine::Transform*>* cubes = nullptr;
  if (map) cubes = map->blocks.empty() ? &map->transform().children() : &map->blocks;
  if (cubes && !cubes->empty()) {
    for (int i = 0; i < 10; ++i) {
      engine::Transform* block = (*cubes)[static_cast<size_t>(random().Range(0, static_cast<int>(cubes->size())))];
      // A cube still in the wall keeps the intact tag; once loose it keeps
      // its body for good, even after the wall is put back.
      if (!block || !block->gameObject().activeInHierarchy() || !block->gameObject().CompareTag("Finish")) continue;
      if (block->position().y <= kMinTargetY) continue;
      _target = block->position();
      break;
    }
  }
  _targetTimer = ChangeTargetTime;
}

void DroneHandler::FixedUpdate() {
  if (_drillTime <= 0.0f) return;
  const float t = time().FixedDeltaTime();
  _drillTime -= t;
  _targetTimer -= t;
  SetGauge(_initialTime > 0.0f ? _drillTime / _initialTime : 0.0f);
  if (_drillTime <= 0.0f) {
    if (DepleteFX) {
      DepleteFX->SetActive(false);
      DepleteFX->SetActive(true);
    }
    StopDrilling(false);
    return;
  }
  // The drone flies in its own plane in front of the wall; the target's
  // depth is the wall's, not its own.
  auto toTarget = [&] {
    engine::Vec3 v = _target - transform().position();
    v.z = 0.0f;
    return v;
  };
  engine::Vec3 v = toTarget();
  if (glm::length(v) <= ChangeTargetDist || _targetTimer <= 0.0f) {
    FindNewTarget();
    v = toTarget();
    if (glm::length(v) <= ChangeTargetDist) return;
  }
  const engine::Vec3 dir = glm::normalize(v);
  // The drone faces the player and banks into its flight, the way the
  // nose of a forward-facing model would turn towards the target.
  const float bank = std::clamp(-velocity_.x * 10.0f, -22.0f, 22.0f);
  const engine::Vec3 euler = InitialRot + engine::Vec3(0.0f, 0.0f, bank);
  transform().SetRotation(engine::Rotation::Slerp(transform().rotation(), engine::Rotation::Euler(euler), std::min(1.0f, t * 6.0f)));
  velocity_ += dir * Strength * pushScale * t;
  velocity_ *= std::max(0.0f, 1.0f - kDrag * t);
  const engine::Vec3 next = transform().position() + velocity_ * t;
  if (engine::Rigidbody* body = Body.Get()) body->MovePosition(next);
  transform().SetPosition(next);
}

void DroneHandler::StopDrilling(bool instant) {
  _drillTime = 0.0f;
  velocity_ = engine::Vec3(0.0f);
  if (DroneHead* head = Head.Get()) head->SetDrillEnabled(false);
  StopCoroutine(return_);
  return_ = {};
  if (instant || !gameObject().activeInHierarchy()) {
    DoReset();
    return;
  }
  returning_ = true;
  return_ = StartCoroutine(ReturnToDock());
}

engine::Routine DroneHandler::ReturnToDock() {
  const engine::Vec3 from = transform().position();
  const engine::Quat fromRot = transform().rotation();
  const engine::Quat toRot = engine::Rotation::Euler(InitialRot);
  for (float k = 0.0f; k < 1.0f;) {
    co_await engine::Wait::Frame();
    k = std::min(1.0f, k + time().DeltaTime() / kReturnSeconds);
    transform().SetPositionAndRotation(glm::mix(from, InitialPos, k), glm::slerp(fromRot, toRot, k));
  }
  returning_ = false;
  return_ = {};
  DoReset();
}

void DroneHandler::OnRVTaken() {
  _drillTime = 30.0f;
  StartDrilling();
}

}  // namespace cubedig
