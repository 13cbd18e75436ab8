/*
 * Lists the save directory and turns the key files found there into one line of JSON text each.
 * File names are collected and sorted first, then each key is loaded through the save store, and
 * its type and value are written beside its name.
 */
#include "app/script/SaveKeys.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "game/foundation/SteamSaveable.h"

namespace cubedig::script {

std::vector<std::string> DumpSaveKeys() {
  namespace fs = std::filesystem;
  std::vector<std::string> keys;
  std::error_code ec;
  // A missing or unreadable directory sets ec, which ends the loop and yields an empty list
  // instead of an exception.
  for (fs::directory_iterator it(SteamSaveable::SaveDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path& p = it->path();
    if (p.extension() != ".sav") continue;
    keys.push_back(p.stem().string());
  }
  // Directory order is unspecified; sorting makes two dumps comparable.
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> lines;
  for (const std::string& key : keys) {
    nlohmann::ordered_json j;
    j["key"] = key;
    const auto value = SteamSaveable::LoadObject(key);
    if (!value) {
      j["type"] = nullptr;
      j["value"] = nullptr;
    } else if (const auto* i = std::get_if<int32_t>(&*value)) {
      j["type"] = "int";
      j["value"] = *i;
    } else if (const auto* f = std::get_if<float>(&*value)) {
      j["type"] = "float";
      // NaN and infinities have no JSON number; show the store's text.
      if (std::isfinite(*f)) j["value"] = *f;
      else j["value"] = SteamSaveable::ToText(*value);
    } else {
      j["type"] = "string";
      j["value"] = std::get<std::string>(*value);
    }
    // Texts written by other tools need not be UTF-8; keep the line valid.
    lines.push_back(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  return lines;
}

}  // namespace cubedig::script
