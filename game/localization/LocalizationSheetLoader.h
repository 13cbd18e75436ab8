#pragma once
// Reads the translation sheet from its text file: UTF-8, tab-separated, a
// header "Key<TAB>EN<TAB>ES..." and one row per key; lines starting with
// "#" and empty lines are skipped. Inside a cell "\t", "\n" and "\\" stand
// for a tab, a line break and a backslash.

#include <string>

#include "game/localization/LocalizationData.h"

namespace cubedig {

// The file as a LocalizationData with one sheet, selected. On failure
// false, with the path, the line and the reason in `error`.
bool LoadLocalizationData(const std::string& path, LocalizationData& data, std::string& error);
bool ParseLocalizationSheet(const std::string& text, const std::string& name, LocalizationSheet& sheet,
                            std::string& error);

// The sheet shipped with the game (below CUBEDIG_CONTENT_DIR when set).
std::string DefaultLocalizationSheetPath();

// Loads the shipped sheet only to check it; the start-up refuses to run
// without a usable one.
bool CheckLocalizationSheet(std::string& error);

}  // namespace cubedig
