/*
 * Fills each newly built wall with gems and may place a chest-room key. The wallReady event hands
 * over the wall's cubes, and both spawners work from that list. Gems are taken from a pool that
 * grows when no inactive one is left, while the key is created anew and its predecessor destroyed.
 * The time of the last key lives in the saved preferences, so the waiting time carries on across
 * sessions.
 */
#include "game/chest/GemSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/chest/SaveKeys.h"
#include "game/foundation/ExtensionMethodsList.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

namespace T = engine::DotNetTicks;

void GemSpawner::Awake() {
  engine::Listen(RunEvents::Of(*this).wallReady, *this, [this](const std::vector<engine::Transform*>& bricks) {
    SpawnGems(bricks);
    SpawnKey(bricks);
  });
}

void GemSpawner::OnDestroy() {
  // The key is created without a parent, so it has to be destroyed here explicitly.
  if (engine::GameObject* k = key.Get()) engine().Destroy(k);
}

void GemSpawner::SpawnGems(const std::vector<engine::Transform*>& bricks) {
  if (RunState::Of(*this).IsDuelMode || !Preloader::WallGemsConfig.IsEnabled) return;
  // Every pooled gem is taken off its old cube and switched off first, since inactive is what
  // marks a gem as free in the search below.
  for (const auto& ref : _bricksPool)
    if (engine::GameObject* gem = ref.Get()) {
      gem->transform().SetParent(nullptr);
      gem->SetActive(false);
    }

  const int n = static_cast<int>(bricks.size());
  std::vector<int> kept;
  if (n >= kCubesPerGem)
    for (int i = 0; i < n / kCubesPerGem; ++i) {
      const int index = random().Range(0, n);
      if (std::find(kept.begin(), kept.end(), index) == kept.end()) kept.push_back(index);
    }

  for (int index : kept) {
    engine::Transform* cube = bricks[static_cast<size_t>(index)];
    if (!cube) continue;
    engine::GameObject* gem = nullptr;
    for (const auto& ref : _bricksPool)
      if (engine::GameObject* g = ref.Get(); g && !g->activeSelf()) {
        gem = g;
        break;
      }
    if (!gem) {
      gem = &engine().Instantiate(_brick);
      gem->SetName("Gem(Clone)");
      _bricksPool.emplace_back(gem);
    }
    // A reused gem may carry values from its last cube, so scale and position are set again
    // relative to the new parent.
    gem->transform().SetParent(cube, false);
    gem->transform().SetLocalScale(engine::Vec3(1.0f));
    gem->transform().SetLocalPosition(engine::Vec3(0.0f));
    gem->SetActive(true);
    cube->gameObject().SetTag("Gem");
  }
}

void GemSpawner::SpawnKey(const std::vector<engine::Transform*>& bricks) {
  // The old key goes before any of the checks, so a wall that gets no new key has none left over.
  if (engine::GameObject* old = key.Get()) engine().Destroy(old);
  key = nullptr;
  if (!Preloader::ChestRoomConfig.IsEnabled) return;
  // The opponent's head would pick up the player's key.
  if (RunState::Of(*this).IsDuelMode) return;
  const T::TimePoint now = engine().wallClock().Now();
  if (now - lastSpawnTime() < kKeyInterval) return;

  std::vector<engine::Transform*> cubes;
  for (engine::Transform* t : bricks)
    if (t) cubes.push_back(t);
  const std::vector<engine::Transform*> picked = ExtensionMethodsList::GetRandomRange(cubes, kKeyCubes, random());
  // No cube, no place: the key would sit at the origin, out of reach.
  if (picked.empty()) return;

  // Saved only once a place is certain; a wall without cubes does not use up the waiting time.
  SetLastSpawnTime(now);
  engine::Vec3 sum(0.0f);
  for (engine::Transform* t : picked) sum += t->position();
  const engine::Vec3 at = sum / static_cast<float>(picked.size());
  engine::GameObject& k = engine().Instantiate(_key, at, engine::Rotation::Identity());
  key = &k;
}

// Reading can also write: a missing, unreadable or future time is replaced by the present one and
// saved, which starts a full interval from this call.
T::TimePoint GemSpawner::lastSpawnTime() {
  const T::TimePoint now = engine().wallClock().Now();
  std::optional<T::TimePoint> saved;
  if (PlatformPrefs::HasKey(ChestKeys::LastKeySpawn))
    saved = T::Parse(PlatformPrefs::GetString(ChestKeys::LastKeySpawn), engine().wallClock().UtcOffsetMinutes());
  // A fresh save waits three minutes for its first key; a time from the
  // future (a clock moved back, a damaged value) would block keys until then.
  if (!saved || *saved > now) {
    SetLastSpawnTime(now);
    return now;
  }
  return *saved;
}

void GemSpawner::SetLastSpawnTime(T::TimePoint t) {
  PlatformPrefs::SetString(ChestKeys::LastKeySpawn, T::Format(T::ToBinaryLocal(t)));
}

}  // namespace cubedig
