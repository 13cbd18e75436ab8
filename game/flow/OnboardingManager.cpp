/*
 * Counts started games in the saved preferences and derives from that count which upgrades are
 * open. The count goes up on the manager's start event, and the other methods read it afresh on
 * each call.
 */
#include "game/flow/OnboardingManager.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"

namespace cubedig {

void OnboardingManager::Start() {
  if (GameManager* gm = GameManager::Instance()) {
    manager_ = gm;
    token_ = gm->OnGameStart.Subscribe(
        [] {
          const int n = PlatformPrefs::GetInt(kGameCountKey, 0);
          // The count only matters up to a handful; never let it wrap negative.
          if (n < 2147483647) PlatformPrefs::SetInt(kGameCountKey, n + 1);
        },
        this);
  }
}

void OnboardingManager::OnDestroySpecific() {
  if (auto* gm = static_cast<GameManager*>(manager_.Get())) gm->OnGameStart.Unsubscribe(token_);
}

int OnboardingManager::GetNumberGamePlayed() const { return PlatformPrefs::GetInt(kGameCountKey, 0); }

int OnboardingManager::AllIncrementalAccessibleAtGame() const {
  // One past the latest start: if the largest were 3, everything would open at count 4.
  return std::max({LongStartAtGame, OilStartAtGame, PowerStartAtGame, SizeStartAtGame}) + 1;
}

bool OnboardingManager::IsOnboardingActive() const {
  return Preloader::OnboardingConfig.IsEnabled && GetNumberGamePlayed() < AllIncrementalAccessibleAtGame();
}

std::vector<std::pair<bool, bool>> OnboardingManager::GetIncrementalStates() const {
  const int count = GetNumberGamePlayed();
  const bool all = count >= AllIncrementalAccessibleAtGame();
  std::vector<std::pair<bool, bool>> states;
  // Order is long, oil, power, size. With starts 0, 1, 2, 3 and a count of 2, only the third pair
  // is (true, true); at 4 each is (true, false).
  for (int start : {LongStartAtGame, OilStartAtGame, PowerStartAtGame, SizeStartAtGame})
    states.emplace_back(all || count == start, count == start);
  return states;
}

}  // namespace cubedig
