#pragma once
// The authored content of the chest room (content/chest/rewards.json): how
// many keys a fill lights, how many chests the grid holds, the best reward
// shown in advance and the five reward lists. Loading checks the limits the
// room relies on, so bad content stops the game with a message instead of
// reading past the rewards or looping forever:
//   - 1 <= chestsMax <= 9 (a visit prepares 8 drawn rewards plus the best);
//   - keysMax >= 1;
//   - the default list is not empty (it fills the pool up to 9 entries);
//   - every amount is at least 1 and every type is one of the five.
//
//   ChestRewardTables tables;
//   std::string error;
//   if (!LoadChestRewardTables(path, tables, error)) Log::Error(error);

#include <string>
#include <vector>

#include "game/chest/RewardInfo.h"

namespace cubedig {

struct ChestRewardTables {
  int keysMax = 3;
  int chestsMax = 9;
  RewardInfo best;
  std::vector<RewardInfo> defaults, length, gas, size, power;
};

// Sprites are left empty; the scene part dresses the rewards by type.
bool ParseChestRewardTables(const std::string& json, ChestRewardTables& out, std::string& error);
bool LoadChestRewardTables(const std::string& path, ChestRewardTables& out, std::string& error);

}  // namespace cubedig
