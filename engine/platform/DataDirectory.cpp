#include "engine/platform/DataDirectory.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

DataDirectoryResult Prepare(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  DataDirectoryResult r;
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  if (ec) {
    r.error = "data directory '" + dir.string() + "': " + ec.message();
    return r;
  }
  fs::create_directories(abs, ec);
  if (ec) {
    r.error = "cannot create data directory '" + abs.string() + "': " + ec.message();
    return r;
  }
  if (!fs::is_directory(abs, ec)) {
    r.error = "data directory '" + abs.string() + "' is not a directory";
    return r;
  }
  r.path = abs.lexically_normal();
  if (!r.path.has_filename() && r.path.has_parent_path()) r.path = r.path.parent_path();  // "a/b/" -> "a/b"
  return r;
}

}  // namespace

DataDirectoryResult UserDataDirectory() {
#if defined(__linux__)
  // SDL takes an empty XDG_DATA_HOME or HOME as it is, which puts the saves
  // at the file system's root. Like the XDG rules, only absolute values
  // count; with neither there is no per-user directory to use.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && *xdg == '/') return Prepare(std::filesystem::path(xdg) / "cubedig");
  if (home && *home == '/') return Prepare(std::filesystem::path(home) / ".local/share/cubedig");
  DataDirectoryResult none;
  none.error = "no per-user data directory: neither XDG_DATA_HOME nor HOME is an absolute path (give --data-dir DIR)";
  return none;
#else
  // SDL_GetPrefPath creates the directory itself and needs no SDL_Init.
  char* pref = SDL_GetPrefPath("", "cubedig");
  if (!pref) {
    DataDirectoryResult r;
    r.error = std::string("no per-user data directory: ") + SDL_GetError();
    return r;
  }
  std::filesystem::path p(pref);
  SDL_free(pref);
  return Prepare(p);
#endif
}

DataDirectoryResult ResolveDataDirectory(const std::string& overrideDir) {
  if (!overrideDir.empty()) return Prepare(overrideDir);
  return UserDataDirectory();
}

}  // namespace engine
