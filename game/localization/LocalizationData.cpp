/*
 * Turns an authored sheet into the set used for lookups. It checks codes, keys and row lengths
 * first and builds afterwards, so a faulty sheet yields an error text and no half-filled set.
 */
#include "game/localization/LocalizationData.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace cubedig {
namespace {

std::string Upper(std::string s) {
  // The cast matters: toupper is undefined for negative values, which bytes above 127 can be as
  // plain char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

const LocalizationSheet* LocalizationData::SelectedSheet() const {
  if (selectedSheetIndex < 0 || sheetVersions.empty()) return nullptr;
  // Index 5 with two sheets selects the second.
  const size_t i = std::min(static_cast<size_t>(selectedSheetIndex), sheetVersions.size() - 1);
  return &sheetVersions[i];
}

std::optional<LocalizationSet> LocalizationSheet::GetLocalizationSet(std::string& error) const {
  std::unordered_map<std::string, size_t> codeColumn;
  for (size_t i = 0; i < languageCodes.size(); ++i) {
    const std::string code = Upper(languageCodes[i]);
    // Compared in upper case, so "es" and "ES" count as the same language.
    if (auto [it, fresh] = codeColumn.emplace(code, i); !fresh) {
      // Columns are counted among the languages from 1, leaving out the key column.
      error = "Localization sheet '" + name + "' has the language code '" + code + "' twice (columns " +
              std::to_string(it->second + 1) + " and " + std::to_string(i + 1) + ")";
      return std::nullopt;
    }
  }
  std::unordered_map<std::string, size_t> keyRow;
  for (size_t r = 0; r < translationRows.size(); ++r) {
    const LocalizationRow& row = translationRows[r];
    if (auto [it, fresh] = keyRow.emplace(row.key, r); !fresh) {
      error = "Localization sheet '" + name + "' has the key '" + row.key + "' twice (rows " +
              std::to_string(it->second + 1) + " and " + std::to_string(r + 1) + ")";
      return std::nullopt;
    }
    // Makes `translations[i]` below valid for each language index.
    if (row.translations.size() != languageCodes.size()) {
      error = "Localization sheet '" + name + "': the key '" + row.key + "' has " +
              std::to_string(row.translations.size()) + " translations for " +
              std::to_string(languageCodes.size()) + " languages";
      return std::nullopt;
    }
  }
  LocalizationSet set;
  for (size_t i = 0; i < languageCodes.size(); ++i) {
    LanguageRegistry registry;
    for (const LocalizationRow& row : translationRows) registry.Add(row.key, row.translations[i]);
    set.Add(Upper(languageCodes[i]), std::move(registry));
  }
  return set;
}

}  // namespace cubedig
