/*
 * Saves how many runs were started and turns that count into the widget states of the four
 * upgrades, which appear one stage at a time until all are open.
 */
#include "game/economy/OnboardingManager.h"

#include <algorithm>

#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void OnboardingManager::Start() {
  engine::Listen(RunEvents::Of(*this).OnGameStart, *this, [] {
    const int n = PlatformPrefs::GetInt(kGameCountKey, 0);
    // The count only matters up to a handful; never let it wrap negative.
    if (n < 2147483647) PlatformPrefs::SetInt(kGameCountKey, n + 1);
  });
}

int OnboardingManager::GetNumberGamePlayed() const { return PlatformPrefs::GetInt(kGameCountKey, 0); }

// With the default starts 1, 2, 3 and 3 this gives 4, the first count at which all four are open.
int OnboardingManager::AllIncrementalAccessibleAtGame() const {
  return std::max({LongStartAtGame, OilStartAtGame, PowerStartAtGame, SizeStartAtGame}) + 1;
}

bool OnboardingManager::IsOnboardingActive() const {
  return Preloader::OnboardingConfig.IsEnabled && GetNumberGamePlayed() < AllIncrementalAccessibleAtGame();
}

std::vector<std::pair<bool, bool>> OnboardingManager::GetIncrementalStates() const {
  const int count = GetNumberGamePlayed();
  const bool all = count >= AllIncrementalAccessibleAtGame();
  std::vector<std::pair<bool, bool>> states;
  // At count 2 oil alone is shown and free; at 4 all are shown and none is free.
  for (int start : {LongStartAtGame, OilStartAtGame, PowerStartAtGame, SizeStartAtGame})
    states.emplace_back(all || count == start, count == start);
  return states;
}

}  // namespace cubedig
