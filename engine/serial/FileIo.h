#pragma once
// Whole-file reads and crash-safe replacement of small files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The file's bytes, or nullopt when it is missing, not a regular file
// (a FIFO or a device never blocks the call), unreadable, or larger than
// maxBytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t maxBytes);

// Writes `bytes` to a temporary file beside `path` and renames it over
// `path`, so that a reader (or a process killed mid-write) only ever sees
// the old file or the new one, never a partial one. Creates the parent
// directories. On failure returns false with the reason in `error` and
// leaves any old file as it was. The temporary file is always created new
// and never through a symbolic link.
bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                           std::string& error);

bool IsRegularFile(const std::string& path);

// ReadWholeFile for authored content: on failure `error` says why ("No
// such file or directory", "a directory, not a file", "not a regular
// file", "larger than N bytes", or another reason of the system's), for a
// message that names the file.
std::optional<std::vector<uint8_t>> ReadContentFile(const std::string& path, size_t maxBytes, std::string& error);

// Called with the target path just before each rename of
// ReplaceFileAtomically; the fault-injection tests kill a process there.
void SetBeforeRenameHook(std::function<void(const std::string&)> hook);

}  // namespace engine
