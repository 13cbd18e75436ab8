#pragma once
// What a chest can hold: cash, or free levels of one of the four upgrades.

#include <memory>

#include "engine/ui/Sprite.h"

namespace cubedig {

enum class RewardType : int { Cash = 0, Length = 1, Size = 2, Power = 3, Oil = 4 };

struct RewardInfo {
  RewardType rewardType = RewardType::Cash;
  std::shared_ptr<engine::Sprite> sprite;
  int amount = 0;
};

}  // namespace cubedig
