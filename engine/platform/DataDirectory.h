#pragma once
// Where the game keeps what outlives a run (the save store's files). The
// per-user directory comes from SDL (on Linux $XDG_DATA_HOME/cubedig/, by
// default ~/.local/share/cubedig/); --data-dir replaces it so that tests
// and tools never touch the player's own saves.

#include <filesystem>
#include <string>

namespace engine {

struct DataDirectoryResult {
  std::filesystem::path path;  // absolute, exists; empty on failure
  std::string error;           // set on failure, names the directory and the reason
  bool ok() const { return error.empty(); }
};

// The directory for `overrideDir` when it is not empty, else the per-user
// one. The directory is created when missing.
DataDirectoryResult ResolveDataDirectory(const std::string& overrideDir);

// The per-user data directory SDL reports for this game, created if missing.
DataDirectoryResult UserDataDirectory();

}  // namespace engine
