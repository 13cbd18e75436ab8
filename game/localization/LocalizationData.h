#pragma once
// The translation table as authored: sheets of rows keyed by text key, one
// translation per language column.

#include <optional>
#include <string>
#include <vector>

#include "game/localization/LocalizationSet.h"

namespace cubedig {

struct LocalizationRow {
  std::string key;
  std::vector<std::string> translations;  // in the order of the sheet's languageCodes
};

struct LocalizationSheet {
  std::string name;
  std::vector<std::string> languageCodes;
  std::vector<LocalizationRow> translationRows;

  // One registry per language column, under the code in upper case. A
  // repeated key or language code cannot make a set: nullopt, with the
  // reason in `error`.
  std::optional<LocalizationSet> GetLocalizationSet(std::string& error) const;
};

struct LocalizationData {
  int selectedSheetIndex = -1;
  std::vector<LocalizationSheet> sheetVersions;

  // None below 0, otherwise the sheet at the index clamped into the list.
  const LocalizationSheet* SelectedSheet() const;
};

}  // namespace cubedig
