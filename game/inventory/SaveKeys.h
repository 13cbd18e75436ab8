#pragma once
// The saved keys of the inventory and the balances: their names are part of the save files and
// never change.
namespace cubedig::InventoryKeys {
inline constexpr const char* Money = "Money";  // the money balance (float)
inline constexpr const char* PrestigePoints = "PrestigePoints";  // the prestige-point balance (float)
inline constexpr const char* Gems = "Gems";  // the gem balance (int)
inline constexpr const char* UnlockedPrefix = "Unlocked_";  // + item ID: how many are owned
inline constexpr const char* EquipedPrefix = "Equiped_";  // + "Skin" or "Upgrade": the equipped item's ID
inline constexpr const char* RvCountSuffix = "Rv count to unlock";  // item ID +: videos watched towards the item
}  // namespace cubedig::InventoryKeys
