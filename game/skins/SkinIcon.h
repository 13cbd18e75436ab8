#pragma once
// Pictures of a skin for the shop, drawn in code from its catalogue look:
// the head seen from the front on a round badge in the arm's colour, and
// the drone for the machine list's drone button. Made once per look and
// shared.

#include <memory>

#include "engine/ui/Sprite.h"
#include "game/inventory/Item.h"

namespace cubedig {

inline constexpr int kSkinIconSize = 128;

std::shared_ptr<engine::Sprite> SkinIcon(const Item& skin);
std::shared_ptr<engine::Sprite> SkinDroneIcon(const Item& skin);

}  // namespace cubedig
