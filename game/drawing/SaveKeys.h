#pragma once
// Keys of the drawing screen. "IsDrawingLevelKey" belongs to the level
// generator (LevelKeys::IsDrawingLevel); "Money" to the balances.
#include <string>

namespace cubedig::DrawingKeys {
inline constexpr const char* TutorialShown = "HasDrawingTutorialBeenDisplayedKey";  // non-zero once shown
inline constexpr const char* PaletteUnlockPrefix = "PaletteUnlock_";                // + palette id: above 0 once bought
inline std::string PaletteUnlock(int id) { return PaletteUnlockPrefix + std::to_string(id); }
}  // namespace cubedig::DrawingKeys
