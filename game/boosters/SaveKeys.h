#pragma once
// The saved keys of the boosters and bonuses: their names are part of the
// save files and never change.
namespace cubedig::BoosterKeys {
inline constexpr const char* FirstTimeRVBoost = "First_Time_RV_Boost";      // 1 once the in-run booster was used
inline constexpr const char* BoostDrillUsed = "BoostDrillUsed";             // 1 once the drill boost was taken
inline constexpr const char* BonusLevelGameCount = "bonus_level_game_count";  // runs counted towards the next offer
inline constexpr const char* BonusLevelNumberActivated = "bonus_level_number_activated";  // bonus levels accepted
}  // namespace cubedig::BoosterKeys
