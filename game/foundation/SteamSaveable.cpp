#include "game/foundation/SteamSaveable.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/serial/FileIo.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace cubedig {
namespace {

std::string& DataDir() {
  static std::string dir;
  return dir;
}

std::string DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/cubedig";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/cubedig";
  return "cubedig-data";
}

bool WriteStream(std::string_view key, const engine::nrbf::Bytes& inner) {
  const std::string path = SteamSaveable::PathForKey(key);
  const auto outer = engine::nrbf::WriteByteArray(inner);
  std::string error;
  if (engine::ReplaceFileAtomically(path, outer, error)) return true;
  engine::Log::Error("Save store: " + error);
  return false;
}

}  // namespace

void SteamSaveable::SetDataDirectory(std::string path) { DataDir() = std::move(path); }

std::string SteamSaveable::DataDirectory() {
  return DataDir().empty() ? DefaultDataDirectory() : DataDir();
}

std::string SteamSaveable::SaveDirectory() { return DataDirectory() + "/default"; }

std::string SteamSaveable::PathForKey(std::string_view key) {
  std::string name(key);
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return SaveDirectory() + "/" + name + ".sav";
}

bool SteamSaveable::SetInt(std::string_view key, int value) {
  return WriteStream(key, engine::nrbf::WriteInt32(value));
}

bool SteamSaveable::SetFloat(std::string_view key, float value) {
  return WriteStream(key, engine::nrbf::WriteSingle(value));
}

bool SteamSaveable::SetString(std::string_view key, std::string_view value) {
  return WriteStream(key, engine::nrbf::WriteString(value));
}

bool SteamSaveable::SetString(std::string_view key, const char* value) {
  if (value == nullptr) return false;
  return SetString(key, std::string_view(value));
}

bool SteamSaveable::SetBool(std::string_view key, bool value) { return SetInt(key, value ? 1 : 0); }

std::optional<SteamSaveable::Bytes> SteamSaveable::Load(std::string_view key) {
  auto file = engine::ReadWholeFile(PathForKey(key), kMaxFileBytes);
  if (!file) return std::nullopt;
  return engine::nrbf::ReadByteArray(*file);
}

std::optional<SteamSaveable::Value> SteamSaveable::ToObjectFromArray(const std::optional<Bytes>& bytes) {
  if (!bytes || bytes->empty()) return std::nullopt;
  return engine::nrbf::ReadValue(*bytes);
}

std::optional<SteamSaveable::Value> SteamSaveable::LoadObject(std::string_view key) {
  return ToObjectFromArray(Load(key));
}

std::optional<SteamSaveable::Bytes> SteamSaveable::ToByteArray(const std::optional<Value>& value) {
  if (!value) return std::nullopt;
  return engine::nrbf::WriteValue(*value);
}

bool SteamSaveable::Save(const Bytes& bytes, std::string_view key) { return WriteStream(key, bytes); }

bool SteamSaveable::SaveObject(const std::optional<Value>& value, std::string_view key) {
  auto bytes = ToByteArray(value);
  if (!bytes) return false;
  return Save(*bytes, key);
}

int SteamSaveable::GetInt(std::string_view key, int fallback) {
  const auto v = LoadObject(key);
  if (v)
    if (const auto* i = std::get_if<int32_t>(&*v)) return *i;
  return fallback;
}

float SteamSaveable::GetFloat(std::string_view key, float fallback) {
  const auto v = LoadObject(key);
  if (v)
    if (const auto* f = std::get_if<float>(&*v)) return *f;
  return fallback;
}

std::string SteamSaveable::GetString(std::string_view key, std::string_view fallback) {
  const auto v = LoadObject(key);
  return v ? ToText(*v) : std::string(fallback);
}

bool SteamSaveable::GetBool(std::string_view key, bool fallback) {
  if (!HasKey(key)) return fallback;
  return GetInt(key, 0) == 1;
}

bool SteamSaveable::HasSave(std::string_view key) { return engine::IsRegularFile(PathForKey(key)); }

bool SteamSaveable::HasKey(std::string_view key) { return HasSave(key); }

void SteamSaveable::DeleteSaveKey(std::string_view key) {
  const std::string path = PathForKey(key);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    engine::Log::Error("Save store: cannot delete " + path);
}

std::string SteamSaveable::ToText(const Value& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  const float f = std::get<float>(value);
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

}  // namespace cubedig
