#pragma once
// Whole-file reads and crash-safe replacement of small files.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The file's bytes, or nullopt when it is missing, not a regular file,
// unreadable, or larger than maxBytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t maxBytes);

// Writes `bytes` to a temporary file beside `path` and renames it over
// `path`, so that a reader (or a process killed mid-write) only ever sees
// the old file or the new one, never a partial one. Creates the parent
// directories. On failure returns false with the reason in `error` and
// leaves any old file as it was.
bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                           std::string& error);

bool IsRegularFile(const std::string& path);

}  // namespace engine
