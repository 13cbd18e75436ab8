#pragma once

namespace cubedig {

// The category of an inventory item; machines are items of type Upgrade.
enum class ItemType { Skin = 0, Upgrade = 1 };

// "Skin" or "Upgrade", as the equipped-item keys spell them.
inline const char* ItemTypeName(ItemType type) { return type == ItemType::Skin ? "Skin" : "Upgrade"; }

}  // namespace cubedig
