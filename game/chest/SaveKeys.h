#pragma once
// The saved keys of gems and the chest room: their names are part of the
// save files and never change.
namespace cubedig::ChestKeys {
inline constexpr const char* LastKeySpawn = "Last_Key_Spawn";               // text: .NET binary date
inline constexpr const char* TotalCollectedKey = "Quillo_Total_Collected_Key";  // int: keys held
}  // namespace cubedig::ChestKeys
