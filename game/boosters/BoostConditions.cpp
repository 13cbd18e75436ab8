/*
 * Turns the state of the run into a pickup slot: SuitableBooster takes a snapshot of fuel, money,
 * upgrades and progress, scores the five slots from it, then draws among the best. Scoring works
 * from the snapshot alone, so equal inputs give equal scores.
 */
#include "game/boosters/BoostConditions.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "game/excavator/Oil.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "game/level/Progress.h"
#include "game/run/RunState.h"
#include "game/run/UpgradeType.h"

namespace cubedig {

void BoostConditions::Start() { _progress = Progress::Instance(); }

BoostConditions::Inputs BoostConditions::ReadInputs() const {
  Inputs in;
  // Without an oil gauge the fuel stays 0, which scores as a nearly empty tank.
  if (const Oil* oil = RunState::Of(*this).currentOilUI.Get()) in.oil = static_cast<int>(oil->CurrentOilValue);
  in.money = Balances::WholeMoney();
  in.length = PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Long));
  Progress* progress = _progress ? _progress.Get() : Progress::Instance();
  in.progress = progress ? progress->Pr() : 0;
  // Stages 5 and 4 give 36, which passes slot 3's test and fails slot 2's.
  in.upgradeShare =
      4 * (PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Power)) + PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Size)));
  return in;
}

std::array<int, BoostConditions::kSlots> BoostConditions::Scores(const Inputs& in) {
  std::array<int, kSlots> s{};
  s[0] = (in.length >= 2) + (in.oil < 40) + (in.progress > 40);
  s[1] = (in.upgradeShare <= 49) + (in.oil > 10) + (in.money < 1000);
  s[2] = (in.upgradeShare <= 30) + (in.progress <= 30);
  s[3] = (in.upgradeShare > 30) + (in.money < 2000) + (in.length == 3);
  // Low and high shares both count: 28 and 72 score, 30 to 70 do not.
  s[4] = (in.oil <= 13) + (in.length == 3) + (in.upgradeShare < 30 || in.upgradeShare > 70) + (in.progress > 80);
  return s;
}

// Scores 1, 3, 0, 3, 2 leave slots 1 and 3, each with an even chance.
int BoostConditions::Choose(const std::array<int, kSlots>& scores, engine::Random& random) {
  const int best = *std::max_element(scores.begin(), scores.end());
  if (best == 0) return random.Range(0, kSlots);
  std::vector<int> top;
  for (int i = 0; i < kSlots; ++i)
    if (scores[static_cast<size_t>(i)] == best) top.push_back(i);
  return top[static_cast<size_t>(random.Range(0, static_cast<int>(top.size())))];
}

int BoostConditions::SuitableBooster() { return Choose(Scores(ReadInputs()), random()); }

}  // namespace cubedig
