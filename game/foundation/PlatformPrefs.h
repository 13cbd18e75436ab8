#pragma once
// The facade every game Part uses for saved state; it has no state of its
// own and forwards to SteamSaveable.

#include <string>
#include <string_view>

#include "game/foundation/SteamSaveable.h"

namespace cubedig {

class PlatformPrefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0) { return SteamSaveable::GetInt(key, fallback); }
  static void SetInt(std::string_view key, int value) { SteamSaveable::SetInt(key, value); }
  static float GetFloat(std::string_view key, float fallback = 0.0f) {
    return SteamSaveable::GetFloat(key, fallback);
  }
  static void SetFloat(std::string_view key, float value) { SteamSaveable::SetFloat(key, value); }
  static std::string GetString(std::string_view key, std::string_view fallback = {}) {
    return SteamSaveable::GetString(key, fallback);
  }
  static void SetString(std::string_view key, std::string_view value) { SteamSaveable::SetString(key, value); }
  static void SetString(std::string_view key, const char* value) { SteamSaveable::SetString(key, value); }
  static bool GetBool(std::string_view key) { return SteamSaveable::GetBool(key, false); }
  static void SetBool(std::string_view key, bool value) { SteamSaveable::SetBool(key, value); }
  static bool HasKey(std::string_view key) { return SteamSaveable::HasKey(key); }
  // A saved count read for use: a damaged or hand-edited file may hold any
  // int, and arithmetic on INT_MAX or a negative count goes wrong, so the
  // value is held to 0..max.
  static int GetCount(std::string_view key, int max) {
    const int v = SteamSaveable::GetInt(key, 0);
    return v < 0 ? 0 : (v > max ? max : v);
  }
  static void Save() {}
};

}  // namespace cubedig
