/*
 * Builds the list of rewards a visit draws from and pays out a reward once it is won. Pool asks
 * UpgradeBelowMaximum which upgrades still have room, and GetRewards draws from a fresh pool.
 * CreditReward works apart from the draw: it writes to the money balance or to an upgrade's saved
 * stage, then has the shop refresh its buttons.
 */
#include "game/chest/ChestRoomRewardsController.h"

#include <algorithm>
#include <limits>

#include "game/economy/Shop.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "game/run/UpgradeType.h"

namespace cubedig {

namespace {

// Null means the type has no saved stage, which is how the callers tell cash from an upgrade.
const char* StageKey(RewardType type) {
  switch (type) {
    case RewardType::Length: return "Long";
    case RewardType::Oil: return "Oil";
    case RewardType::Power: return "Power";
    case RewardType::Size: return "Size";
    case RewardType::Cash: break;
  }
  return nullptr;
}

// The shop may be hidden while the room is up (the room hides the main
// canvases), so an inactive one counts too.
Shop* FindShop(engine::Engine& e) {
  if (Shop* shop = Shop::Instance()) return shop;
  return e.FindObjectOfType<Shop>(true);
}

// Returns -1 both for cash and when no shop is found, so callers must test for a negative value
// before using it as a limit.
int MaxLevel(engine::Engine& e, RewardType type) {
  Shop* shop = FindShop(e);
  if (!shop) return -1;
  switch (type) {
    case RewardType::Length: return shop->MaxLengthLevel();
    case RewardType::Oil: return shop->MaxOilLevel();
    case RewardType::Power: return shop->MaxPowerLevel();
    case RewardType::Size: return shop->MaxSizeLevel();
    case RewardType::Cash: break;
  }
  return -1;
}

}  // namespace

bool UpgradeBelowMaximum(engine::Engine& e, RewardType type) {
  const char* key = StageKey(type);
  const int max = MaxLevel(e, type);
  return key && max >= 0 && PlatformPrefs::GetInt(key) < max;
}

void CreditReward(engine::Scene& scene, const RewardInfo& reward) {
  if (reward.rewardType == RewardType::Cash) {
    Balances::AddMoney(scene, static_cast<float>(reward.amount));
  } else if (const char* key = StageKey(reward.rewardType)) {
    // Summed in 64 bits so that a large saved stage plus the amount cannot overflow before the
    // clamp.
    const long long stage = static_cast<long long>(PlatformPrefs::GetInt(key)) + reward.amount;
    const int max = MaxLevel(scene.engine(), reward.rewardType);
    // A stage past the shop's table has no price and no arm to build.
    const long long limit = max >= 0 ? max : std::numeric_limits<int>::max();
    // The draw checks an upgrade's level only once, so several rewards of one type can add up to
    // more than the shop sells. With stage 7, amount 5 and maximum 10, the sum 12 is stored as 10.
    PlatformPrefs::SetInt(key, static_cast<int>(std::clamp<long long>(stage, 0, limit)));
  }
  if (Shop* shop = FindShop(scene.engine())) shop->CheckButtons();
}

std::vector<RewardInfo> ChestRoomRewardsController::Pool() const {
  std::vector<RewardInfo> pool;
  engine::Engine& e = engine();
  auto addIf = [&pool, &e](RewardType type, const std::vector<RewardInfo>& list) {
    if (UpgradeBelowMaximum(e, type)) pool.insert(pool.end(), list.begin(), list.end());
  };
  addIf(RewardType::Length, LengthRewardItems);
  addIf(RewardType::Oil, GasRewardsItems);
  addIf(RewardType::Power, PowerRewardsItems);
  addIf(RewardType::Size, SizeRewardsItems);
  // Without this return the loop below would add nothing and never end.
  if (DefaultRewardsItems.empty()) return pool;
  // The default list goes in whole at least once and is repeated until the minimum is met: 2
  // upgrade entries and 4 defaults give 6, then 10.
  do {
    pool.insert(pool.end(), DefaultRewardsItems.begin(), DefaultRewardsItems.end());
  } while (static_cast<int>(pool.size()) < kPoolMinimum);
  return pool;
}

std::vector<RewardInfo> ChestRoomRewardsController::GetRewards() {
  std::vector<RewardInfo> pool = Pool();
  std::vector<RewardInfo> out;
  for (int i = 0; i < kDrawn && !pool.empty(); ++i) {
    const int at = random().Range(0, static_cast<int>(pool.size()));
    out.push_back(pool[static_cast<size_t>(at)]);
    // Erasing the entry drawn keeps the same slot from being drawn twice; the pool is a local
    // copy, so the configured lists stay intact.
    pool.erase(pool.begin() + at);
  }
  return out;
}

}  // namespace cubedig
