#pragma once
// The chest room's own art, drawn in code: the chest's body, lid and open
// inside, the key icon lit and unlit, the glow behind a reward, and the
// cash picture of a reward. Each sprite is made once per process.

#include <memory>

#include "engine/ui/Sprite.h"
#include "game/chest/RewardInfo.h"

namespace cubedig::ChestArt {

std::shared_ptr<engine::Sprite> ChestBody();
std::shared_ptr<engine::Sprite> ChestLid();
std::shared_ptr<engine::Sprite> ChestInside();
std::shared_ptr<engine::Sprite> Key(bool lit);
std::shared_ptr<engine::Sprite> Glow();
std::shared_ptr<engine::Sprite> Cash();
// The picture of a reward type: cash, or the icon of its upgrade.
std::shared_ptr<engine::Sprite> RewardPicture(RewardType type);

}  // namespace cubedig::ChestArt
