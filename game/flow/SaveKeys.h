#pragma once
// The saved keys of the run cycle: their names are part of the save files and
// never change.
namespace cubedig::FlowKeys {
inline constexpr const char* FirstRun = "FIRST_RUN_KEY";  // the very first scene start has zeroed the money
inline constexpr const char* DuelUnlockShown = "Duel_Unlock_Shown";  // the duel-unlocked popup was shown (1)
inline constexpr const char* ReturnFromGame = "Return_From_Game";  // returns to the menu after a run
inline constexpr const char* PrestigePerformed = "__PrestigePerformed";  // a prestige waits for the next run's end (1)
inline constexpr const char* GameCount = "QuilloPebbleGameCount";  // runs ended
inline constexpr const char* TotalFinishedLevels = "TOTALAMOUNTOFFINISHEDLEVELS";  // levels finished in all
inline constexpr const char* ZoningIndex = "QuilloZoningIndex";  // the scenery round
}  // namespace cubedig::FlowKeys
