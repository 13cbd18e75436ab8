#pragma once
// The saved keys of the run that several parts read: their names are part of the save files and
// never change.
namespace cubedig::RunKeys {
inline constexpr const char* MoneySpent = "MoneySpent";  // spent in the shop since the level began (float)
inline constexpr const char* First = "First";  // the first run was started (1)
inline constexpr const char* ScinOil = "ScinOil";  // the equipped skin's fuel bonus, percent
inline constexpr const char* ScinPower = "ScinPower";  // the equipped skin's power bonus
inline constexpr const char* ScinSize = "ScinSize";  // the equipped skin's size bonus
}  // namespace cubedig::RunKeys
