/*
 * Turns a JSON text into nine building lists and accepts them only as a whole. LoadCityPacks reads
 * the file, ParseCityPacks walks the lists, and ReadEntry checks each building's fields; after
 * that the lists are compared with the default one. The first problem ends the work with a message
 * that names the path and, where known, the list and the building.
 */
#include "game/city/CityPacks.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/city/CityModels.h"

namespace cubedig {
namespace {

// The position here is the index into CityPacks::packs; 0 is the list the others are measured
// against.
const char* const kPackNames[9] = {"default", "1", "2", "3", "4", "5", "6", "7", "8"};

bool ReadEntry(const nlohmann::json& j, CityBuildingEntry& e, std::string& why) {
  if (!j.is_object()) {
    why = "a building is not an object";
    return false;
  }
  auto text = [&](const char* name, std::string& out) {
    if (!j.contains(name) || !j[name].is_string()) return false;
    out = j[name].get<std::string>();
    return !out.empty();
  };
  // Read as a long long and range-checked before the cast, so 3000000000 is refused instead of
  // wrapping. A value written as 5.0 is refused too, since JSON for Modern C++ stores it as a
  // float.
  auto whole = [&](const char* name, int& out) {
    if (!j.contains(name) || !j[name].is_number_integer()) return false;
    const auto v = j[name].get<long long>();
    if (v < 0 || v > 1'000'000'000) return false;
    out = static_cast<int>(v);
    return true;
  };
  // Comes first because the later messages quote e.ID. The comma expression sets `why` and then
  // returns false.
  if (!text("ID", e.ID)) return (why = "\"ID\" missing or empty", false);
  if (!text("Model", e.Model)) return (why = "\"Model\" of " + e.ID + " missing or empty", false);
  if (!CityModels::Has(e.Model)) return (why = "unknown model \"" + e.Model + "\" of " + e.ID, false);
  if (!whole("UnlockLevel", e.UnlockLevel)) return (why = "\"UnlockLevel\" of " + e.ID + " is not a whole number >= 0", false);
  if (!whole("UnlockPrice", e.UnlockPrice)) return (why = "\"UnlockPrice\" of " + e.ID + " is not a whole number >= 0", false);
  if (!j.contains("GiveGems") || !j["GiveGems"].is_boolean()) return (why = "\"GiveGems\" of " + e.ID + " is not true or false", false);
  e.GiveGems = j["GiveGems"].get<bool>();
  if (!j.contains("GainPerMinute") || !j["GainPerMinute"].is_number())
    return (why = "\"GainPerMinute\" of " + e.ID + " is not a number", false);
  e.GainPerMinute = j["GainPerMinute"].get<float>();
  // Checked after the conversion, as a JSON number can exceed what a float holds.
  if (!std::isfinite(e.GainPerMinute) || e.GainPerMinute < 0)
    return (why = "\"GainPerMinute\" of " + e.ID + " is not a number >= 0", false);
  return true;
}

}  // namespace

bool ParseCityPacks(const std::string& json, const std::string& path, CityPacks& out, std::string& error) {
  // The last argument turns exceptions off; broken text comes back as a discarded value, which the
  // next line tests before it touches any key.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("packs") || !doc["packs"].is_object()) {
    error = path + ": not a JSON object with \"packs\"";
    return false;
  }
  CityPacks packs;
  const nlohmann::json& all = doc["packs"];
  for (int p = 0; p < 9; ++p) {
    const char* name = kPackNames[p];
    if (!all.contains(name) || !all[name].is_array()) {
      error = path + ": the list \"" + name + "\" is missing";
      return false;
    }
    int index = 0;
    for (const nlohmann::json& j : all[name]) {
      CityBuildingEntry e;
      std::string why;
      if (!ReadEntry(j, e, why)) {
        error = path + ": list \"" + name + "\", building " + std::to_string(index) + ": " + why;
        return false;
      }
      packs.packs[p].push_back(std::move(e));
      ++index;
    }
  }
  const auto& base = packs.packs[0];
  if (base.empty()) {
    error = path + ": the list \"default\" has no building";
    return false;
  }
  // Checking the default list is enough: the loop below holds every other list to the same IDs at
  // the same positions.
  std::set<std::string> ids;
  for (const auto& e : base)
    if (!ids.insert(e.ID).second) {
      error = path + ": the ID \"" + e.ID + "\" is used twice";
      return false;
    }
  for (int p = 1; p < 9; ++p) {
    const auto& list = packs.packs[p];
    if (list.size() != base.size()) {
      error = path + ": the list \"" + kPackNames[p] + "\" has " + std::to_string(list.size()) +
              " buildings, the default one " + std::to_string(base.size());
      return false;
    }
    // ID and model must match place by place, while levels, prices and gains may differ from list
    // to list.
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].ID != base[i].ID || list[i].Model != base[i].Model) {
        error = path + ": the list \"" + kPackNames[p] + "\", building " + std::to_string(i) + " is \"" + list[i].ID +
                "\" where the default list has \"" + base[i].ID + "\"";
        return false;
      }
  }
  // Written last, so after any failure the caller still has the packs it passed in.
  out = std::move(packs);
  return true;
}

bool LoadCityPacks(const std::string& path, CityPacks& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseCityPacks(ss.str(), path, out, error);
}

}  // namespace cubedig
