#pragma once
// The saved keys of the level field: their names are part of the save files and
// never change.
namespace cubedig::LevelKeys {
inline constexpr const char* Level = "Level";  // levels finished since the last prestige: the next picture
inline constexpr const char* LastLevelIndex = "LastLevelIndex";  // the picture of the level finished last
inline constexpr const char* IsDrawingLevel = "IsDrawingLevelKey";  // the next level is the player's drawing (1)
// Far beyond any real player; keeps "Level" + 1 and the level label sound.
inline constexpr int kMaxLevel = 999'999;
}  // namespace cubedig::LevelKeys
