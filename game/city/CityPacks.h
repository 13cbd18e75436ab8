#pragma once
// The authored buildings of the city: nine ordered lists of building data,
// one per balance variant ("default" and "1" to "8"), read from
// content/city/buildings.json. A building's index is the same in every
// list, and so is its ID (its saved keys must not change with the
// balance), so every list is checked against the default one when the file
// is read: a list that is shorter, longer, or names another building at an
// index is an error of the content, reported with the file and the index.

#include <array>
#include <string>
#include <vector>

namespace cubedig {

struct CityBuildingEntry {
  std::string ID;
  std::string Model;
  int UnlockLevel = 0;
  int UnlockPrice = 0;
  bool GiveGems = false;
  float GainPerMinute = 0.0f;
};

struct CityPacks {
  // [0] the default list, [1..8] the numbered ones.
  std::array<std::vector<CityBuildingEntry>, 9> packs;
  // The index of the list a balance option chooses: 1 to 8 their own, any
  // other value the default.
  static int PackFor(int balanceOption) { return balanceOption >= 1 && balanceOption <= 8 ? balanceOption : 0; }
};

// False with the path and the reason in `error`.
bool LoadCityPacks(const std::string& path, CityPacks& out, std::string& error);
bool ParseCityPacks(const std::string& json, const std::string& path, CityPacks& out, std::string& error);

}  // namespace cubedig
