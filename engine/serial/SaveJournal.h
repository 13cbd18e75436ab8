#pragma once
// The journal of a save step: every file the step writes or deletes, in
// one file, so that a step cut short after its commit point can be
// finished at the next start. The decoder trusts nothing: a journal that
// is truncated, damaged or names anything but a plain ".sav" file of the
// save directory is rejected whole.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JournalEntry {
  std::string name;                         // a file name within the save directory
  std::optional<std::vector<uint8_t>> file;  // the file's bytes; nullopt: delete it
};

std::vector<uint8_t> EncodeJournal(const std::vector<JournalEntry>& entries);
std::optional<std::vector<JournalEntry>> DecodeJournal(std::span<const uint8_t> bytes);

// A name a journal may touch: one plain ".sav" file, no path, so that a
// planted journal cannot reach outside the save directory.
bool IsKeyFileName(std::string_view name);

}  // namespace engine
