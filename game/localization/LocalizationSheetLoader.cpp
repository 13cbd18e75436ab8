/*
 * Reads the tab-separated sheet in stages: load the bytes, check the encoding, parse header and
 * rows, then try to build a set. The first problem ends the work with a reason;
 * ParseLocalizationSheet adds the line where it can and LoadLocalizationData puts the path in
 * front. The caller's data is replaced only after all stages pass.
 */
#include "game/localization/LocalizationSheetLoader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/serial/FileIo.h"
#include "engine/serial/Utf8.h"

namespace cubedig {
namespace {

// Empty cells are kept: "a<TAB><TAB>b" gives three cells, and a trailing tab adds an empty one.
// The cell count check relies on this.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return cells;
}

// False for an unknown escape or a lone backslash at the end of the cell; `out` then holds just
// the part before it.
bool Unescape(const std::string& cell, std::string& out) {
  out.clear();
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      out += cell[i];
      continue;
    }
    if (++i == cell.size()) return false;
    switch (cell[i]) {
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

std::string DefaultLocalizationSheetPath() {
  // The environment variable wins over the path built into the program; set but empty counts as
  // unset.
  if (const char* dir = std::getenv("CUBEDIG_CONTENT_DIR"); dir && *dir) return std::string(dir) + "/localization/LocData.tsv";
  return std::string(CUBEDIG_CONTENT_DIR) + "/localization/LocData.tsv";
}

bool ParseLocalizationSheet(const std::string& text, const std::string& name, LocalizationSheet& sheet,
                            std::string& error) {
  // Starts from an empty sheet. On failure it may hold the rows read so far, so use it only when
  // the result is true.
  sheet = LocalizationSheet{};
  sheet.name = name;
  if (!engine::IsValidUtf8(text)) {
    error = "not valid UTF-8";
    return false;
  }
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool haveHeader = false;
  while (std::getline(in, line)) {
    ++lineNo;
    // getline leaves the carriage return of Windows line ends, which would otherwise stick to the
    // last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A byte order mark would make the first cell differ from "Key" and the header be refused.
    if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    // Tested before splitting, so a key cannot begin with "#". Skipped lines still count in
    // lineNo, which keeps reported numbers equal to those in an editor.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells = SplitTabs(line);
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (!haveHeader) {
      if (cells.size() < 2 || cells[0] != "Key") {
        error = where + "expected the header \"Key<TAB>EN<TAB>...\"";
        return false;
      }
      for (size_t i = 1; i < cells.size(); ++i) {
        if (cells[i].empty()) {
          // Here the key column is column 1, so the first language is column 2.
          error = where + "empty language code in column " + std::to_string(i + 1);
          return false;
        }
        sheet.languageCodes.push_back(cells[i]);
      }
      haveHeader = true;
      continue;
    }
    // With three languages a row needs exactly four cells. An untranslated text is an empty cell,
    // not a missing one.
    if (cells.size() != sheet.languageCodes.size() + 1) {
      error = where + "expected " + std::to_string(sheet.languageCodes.size() + 1) + " cells, found " +
              std::to_string(cells.size());
      return false;
    }
    if (cells[0].empty()) {
      error = where + "empty key";
      return false;
    }
    LocalizationRow row;
    row.key = cells[0];
    for (size_t i = 1; i < cells.size(); ++i) {
      std::string t;
      if (!Unescape(cells[i], t)) {
        error = where + "bad escape in column " + std::to_string(i + 1) + " (only \\t, \\n and \\\\)";
        return false;
      }
      row.translations.push_back(std::move(t));
    }
    sheet.translationRows.push_back(std::move(row));
  }
  // Reached when the text is empty or holds nothing but comments and blank lines.
  if (!haveHeader) {
    error = "no header line";
    return false;
  }
  return true;
}

bool LoadLocalizationData(const std::string& path, LocalizationData& data, std::string& error) {
  std::string why;
  const auto bytes = engine::ReadContentFile(path, 16u << 20, why);
  if (!bytes) {
    error = path + ": cannot open (" + why + ")";
    return false;
  }
  const std::string text(bytes->begin(), bytes->end());
  LocalizationSheet sheet;
  if (!ParseLocalizationSheet(text, std::filesystem::path(path).stem().string(), sheet, why)) {
    error = path + ": " + why;
    return false;
  }
  if (sheet.translationRows.empty()) {
    error = path + ": no translations below the header";
    return false;
  }
  // The set is built and dropped just to find repeated keys or codes now, while the error can
  // still name the file; Mount builds the one that is used.
  if (!sheet.GetLocalizationSet(why)) {
    error = path + ": " + why;
    return false;
  }
  data = LocalizationData{};
  data.selectedSheetIndex = 0;
  data.sheetVersions.push_back(std::move(sheet));
  return true;
}

bool CheckLocalizationSheet(std::string& error) {
  LocalizationData data;
  return LoadLocalizationData(DefaultLocalizationSheetPath(), data, error);
}

}  // namespace cubedig
