#pragma once
// The rewards a visit can draw from. Upgrade levels are only offered while
// that upgrade is below the shop's last level; the default rewards are
// always in and top the pool up to nine entries.

#include <vector>

#include "engine/core/Engine.h"
#include "game/chest/RewardInfo.h"

namespace cubedig {

class ChestRoomRewardsController : public engine::Component {
 public:
  static constexpr int kDrawn = 8;
  static constexpr int kPoolMinimum = 9;

  std::vector<RewardInfo> DefaultRewardsItems;
  std::vector<RewardInfo> LengthRewardItems;
  std::vector<RewardInfo> GasRewardsItems;
  std::vector<RewardInfo> SizeRewardsItems;
  std::vector<RewardInfo> PowerRewardsItems;

  // Eight rewards drawn from the pool without replacement (a reward listed
  // several times can come several times). Fewer only when the default
  // list is empty, which content loading refuses.
  std::vector<RewardInfo> GetRewards();
  // The pool before the draw.
  std::vector<RewardInfo> Pool() const;
};

// Upgrade levels already bought, and the most the shop sells, for a reward
// type; without a shop in the scene the upgrade counts as at its last level.
bool UpgradeBelowMaximum(engine::Engine& e, RewardType type);
// Credits a reward: cash to "Money", upgrade levels to their stage key,
// never past the shop's last level.
void CreditReward(engine::Scene& scene, const RewardInfo& reward);

}  // namespace cubedig
