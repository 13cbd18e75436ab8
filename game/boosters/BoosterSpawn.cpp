#include "game/boosters/BoosterSpawn.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/run/UpgradeType.h"

namespace cubedig {

void BoosterSpawn::Start() {
  // The game manager's cycle: a new set when the scene starts and after
  // every run.
  if (!Preloader::ABTestConfig.Boosters) return;
  engine::Listen(RunEvents::Of(*this).OnGameEnd, *this, [this] { Refrash(); });
  Refrash();
}

float BoosterSpawn::RadiusFor(int length) const {
  if (_radiouses.empty()) return 0.0f;
  return _radiouses[static_cast<size_t>(std::clamp(length, 0, static_cast<int>(_radiouses.size()) - 1))];
}

void BoosterSpawn::Refrash() {
  // A second call while the first is still waiting must not place a
  // second set.
  StopCoroutine(routine_);
  routine_ = {};
  for (auto& pickup : _currentBoosters)
    if (pickup) engine().Destroy(pickup.Get());
  _currentBoosters.clear();
  avaliblePoints.clear();
  if (!gameObject().activeInHierarchy()) return;
  routine_ = StartCoroutine(SwichCollider());
}

engine::Routine BoosterSpawn::SwichCollider() {
  co_await engine::Wait::Seconds(0.4f);
  // The arm's base moves with the level's side.
  if (const auto& mount = RunState::Of(*this).armMount) transform().SetPosition(mount->position);
  const int length = PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Long));
  const float radius = RadiusFor(length);
  // Two steps: the wall just rebuilt is in the queries by then.
  co_await engine::Wait::FixedStep();
  co_await engine::Wait::FixedStep();
  auto& physics = scene().Service<engine::PhysicsWorld>();
  for (engine::Collider* c : physics.OverlapSphere(transform().position(), radius)) {
    if (!c || !c->gameObject().CompareTag("Finish")) continue;
    engine::Transform* t = &c->transform();
    const bool known =
        std::any_of(avaliblePoints.begin(), avaliblePoints.end(), [t](const auto& p) { return p.Get() == t; });
    if (!known) avaliblePoints.emplace_back(t);
  }
  const int count = PickupsFor(random().Range(0, std::max(0, length) + 1));
  if (avaliblePoints.empty() || !_boosterBoj.build) co_return;
  for (int i = 0; i < count; ++i) {
    engine::Transform* cube = avaliblePoints[static_cast<size_t>(random().Range(0, static_cast<int>(avaliblePoints.size())))].Get();
    if (!cube) continue;
    engine::Vec3 p = cube->position();
    p.z = kPickupZ;
    engine::GameObject& pickup = engine().Instantiate(_boosterBoj, p, engine::Rotation::Identity());
    _currentBoosters.emplace_back(&pickup);
    pickup.SetActive(true);
  }
}

}  // namespace cubedig
