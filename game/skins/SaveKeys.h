#pragma once
// The saved keys of the skins and their missions: their names are part of
// the save files and never change. The equipped skin's bonus keys ("ScinSize",
// "ScinOil", "ScinPower") are the run's, in game/run/SaveKeys.h.
namespace cubedig::SkinKeys {
// Skins a mission unlocked and nobody has announced yet: item ids in the
// order they were unlocked, separated by commas (one id in a save that
// never had two at once).
inline constexpr const char* UnlockedItem = "Unlocked_Item";
// The mission clock's last start, in the signed 64-bit tick form.
inline constexpr const char* SkinMissionDate = "Skin_Mission_Date";
inline constexpr const char* ProgressSuffix = "_Progress";  // mission ID +: how far it got (int)
// 1 while the level-switch animation is under way (the journey between levels).
inline constexpr const char* PlayTransition = "Play_Transition";
}  // namespace cubedig::SkinKeys
