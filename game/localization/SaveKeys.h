#pragma once
// The saved keys of translation: their names are part of the save files and
// never change.
namespace cubedig::LocalizationKeys {
inline constexpr const char* ForcedLanguage = "ForcedLanguage";  // the language the player chose; empty: the system's
}  // namespace cubedig::LocalizationKeys
