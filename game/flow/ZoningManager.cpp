/*
 * Chooses ground and sky from two saved numbers: the level picks a cycle, and the count of ended
 * runs picks a day within it. Each game end raises the count and refreshes, but scenery is rebuilt
 * only when the day's index differs from the last one loaded.
 */
#include "game/flow/ZoningManager.h"

#include "game/run/RunEvents.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/level/SaveKeys.h"

namespace cubedig {

int ZoningManager::RoundIndex() const { return PlatformPrefs::GetInt(ZONING_PREF, 0); }
void ZoningManager::SetRoundIndex(int value) { PlatformPrefs::SetInt(ZONING_PREF, value); }

void ZoningManager::Start() {
  if (!Preloader::EnvironmentConfig.IsEnabled) return;
  for (const auto& go : ControlElements)
    if (go) engine().Destroy(go.Get());
  Refresh();
  engine::Listen(RunEvents::Of(*this).OnGameEnd, *this, [this] {
    SetRoundIndex(RoundIndex() + 1);
    Refresh();
  });
}

void ZoningManager::Refresh() {
  if (Configs.empty()) return;
  const int cycles = static_cast<int>(Configs.size());
  int level = PlatformPrefs::GetCount(LevelKeys::Level, LevelKeys::kMaxLevel);
  if (level < 0) level = 0;  // a damaged save still picks a cycle
  const ZoningCycleConfig& cycle = Configs[static_cast<size_t>(level % cycles)];
  const int days = static_cast<int>(cycle.DayConfigs.size());
  if (days == 0) return;
  int round = RoundIndex();
  if (round < 0) {
    round = 0;
    SetRoundIndex(0);
  }
  const int d = round / kRunsPerDay;  // floor(RoundIndex * 0.25) for counts >= 0
  // With three days, round 7 gives d = 1, the second day. Round 12 gives d = 3, which wraps to the
  // first day, and the saved count restarts at 0.
  const int day = d % days;
  if (d >= days) SetRoundIndex(0);
  if (day == lastLoaded) return;
  lastLoaded = day;
  if (_currentGround) engine().Destroy(_currentGround.Get());
  if (_currentSky) engine().Destroy(_currentSky.Get());
  const ZoningDayConfig& cfg = cycle.DayConfigs[static_cast<size_t>(day)];
  // A template without a build function is skipped, which leaves that side without new scenery.
  if (cfg.GroundTemplate.build) _currentGround = &engine().Instantiate(cfg.GroundTemplate).transform();
  if (cfg.SkyTemplate.build) _currentSky = &engine().Instantiate(cfg.SkyTemplate).transform();
}

}  // namespace cubedig
