#pragma once
// The saved keys of the city: their names are part of the save files and
// never change. The building keys take the building's ID appended with no
// separator ("QuilloCBLevel" + "Mill").
namespace cubedig::CityKeys {
inline constexpr const char* LastCollectPrefix = "QuilloCBCollect";  // + ID: the last collection (time text)
inline constexpr const char* UnlockedPrefix = "QuilloCBUnlocked";    // + ID: 1 when unlocked (int)
inline constexpr const char* LevelPrefix = "QuilloCBLevel";          // + ID: the building's level (int)
inline constexpr const char* BoostStart = "QuilloCBX2RV";            // the last boost's start (time text)
inline constexpr const char* FirstTimeDone = "QuilloCBFirstTime";    // 1 once the welcome popup was closed (int)
}  // namespace cubedig::CityKeys
