#pragma once
// The duel's card kinds and one side's level of each. The values never change.
#include <array>
namespace cubedig {
enum class DuelUpgradeTypes { Length = 0, Strength = 1, Size = 2, Multiplier = 3, Treadmill = 4 };
struct DuelUpgradeLevels {
  std::array<int, 5> levels{};
  int Get(DuelUpgradeTypes t) const { return levels[static_cast<int>(t)]; }
  void Set(DuelUpgradeTypes t, int level) { levels[static_cast<int>(t)] = level; }
};
}  // namespace cubedig
