#pragma once
// The key/value save store. One file per key below "<data dir>/default",
// named after the key ("/" and NUL become "_") with ".sav"; each file is an
// MS-NRBF byte[] stream holding the MS-NRBF stream of the value. Nothing is
// cached: every getter reads the file, every setter has the value on disk
// before it returns.
//
// Reads never fail: a missing, empty, truncated, foreign or damaged file
// gives the caller's fallback. Writes replace the file atomically (a
// temporary file beside it, then a rename), so a crash mid-write leaves the
// old value or the new one. A write that fails logs the path and the
// reason and leaves the old file; the setter then returns false.

#include <optional>
#include <string>
#include <string_view>

#include "engine/serial/NrbfValue.h"

namespace cubedig {

class SteamSaveable {
 public:
  using Bytes = engine::nrbf::Bytes;
  using Value = engine::nrbf::Value;

  // Where "default" lives. Unset, it is $XDG_DATA_HOME/cubedig (or
  // ~/.local/share/cubedig).
  static void SetDataDirectory(std::string path);
  static std::string DataDirectory();
  static std::string SaveDirectory();
  // The file that holds `key`.
  static std::string PathForKey(std::string_view key);

  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  // A null text writes nothing and keeps the old file.
  static bool SetString(std::string_view key, const char* value);
  static bool SetBool(std::string_view key, bool value);

  static int GetInt(std::string_view key, int fallback);
  static float GetFloat(std::string_view key, float fallback);
  static std::string GetString(std::string_view key, std::string_view fallback);
  static bool GetBool(std::string_view key, bool fallback);

  static bool HasSave(std::string_view key);
  static bool HasKey(std::string_view key);
  static void DeleteSaveKey(std::string_view key);

  static bool SaveObject(const std::optional<Value>& value, std::string_view key);
  static std::optional<Value> LoadObject(std::string_view key);
  static std::optional<Bytes> ToByteArray(const std::optional<Value>& value);
  static std::optional<Value> ToObjectFromArray(const std::optional<Bytes>& bytes);
  static bool Save(const Bytes& bytes, std::string_view key);
  static std::optional<Bytes> Load(std::string_view key);
  // Writes are already on disk; kept for callers that flush out of habit.
  static void Save() {}

  // The text form GetString gives a stored number: decimal for integers,
  // the shortest round-trip form for floats ("1.5", "0.1", "NaN",
  // "Infinity").
  static std::string ToText(const Value& value);

  // Files larger than this are not ours and read as no value.
  static constexpr size_t kMaxFileBytes = 64u << 20;
};

}  // namespace cubedig
