/*
 * Swaps the static SteamSaveable data directory for a unique temporary one in the constructor and
 * puts the earlier value back in the destructor, so nested instances must end in reverse order.
 */
#pragma once
// A fresh data directory per test, removed afterwards; the save store
// points at it while the fixture lives.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/foundation/SteamSaveable.h"

namespace cubedig::testing {

class TempDataDir {
 public:
  TempDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "cubedig-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer ending in a null.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    path_ = ::mkdtemp(buf.data());
    previous_ = SteamSaveable::DataDirectory();
    SteamSaveable::SetDataDirectory(path_);
  }
  ~TempDataDir() {
    SteamSaveable::SetDataDirectory(previous_);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::string& path() const { return path_; }

  static std::vector<uint8_t> ReadFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened reads as an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteFile(const std::string& p, const std::vector<uint8_t>& bytes) {
    // ofstream does not create missing folders.
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace cubedig::testing
