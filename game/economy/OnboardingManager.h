#pragma once
// Counts the first runs and decides in which run each upgrade button is
// introduced (shown, and free that once).

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"
#include "game/economy/SaveKeys.h"

namespace cubedig {

class OnboardingManager : public SingletonMB<OnboardingManager> {
 public:
  static constexpr const char* kGameCountKey = EconomyKeys::OnboardingGameCount;

  int LongStartAtGame = 1;
  int OilStartAtGame = 2;
  int PowerStartAtGame = 3;
  int SizeStartAtGame = 3;

  void Start() override;

  int GetNumberGamePlayed() const;
  int AllIncrementalAccessibleAtGame() const;
  bool IsOnboardingActive() const;
  // One (shown, free) pair per upgrade, in the order length, oil, power, size.
  std::vector<std::pair<bool, bool>> GetIncrementalStates() const;

};

}  // namespace cubedig
