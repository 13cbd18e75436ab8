/*
 * Loads skin missions from JSON and keeps the player's progress on them. LoadSkinMissions checks
 * every entry and links it to a skin among the given items, so the catalogue has to be loaded
 * first. Progress is not held in the mission object: it is read from and written to PlatformPrefs
 * under a key made from the ID, and GetStatus turns it into translated text.
 */
#include "game/skins/SkinMission.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/TextExtension.h"
#include "game/inventory/JsonFile.h"
#include "game/localization/Localization.h"
#include "game/skins/SaveKeys.h"

namespace cubedig {

namespace {

// The saved value is found by ID alone, so changing an ID in the missions file makes that mission
// start again from 0.
std::string ProgressKey(const std::string& id) { return id + SkinKeys::ProgressSuffix; }

// The match is exact, including case, and `out` is left alone when nothing fits. A new type needs
// a row here, a case in StatusKey and a mention in the loader's error text.
bool TypeFromName(const std::string& name, SkinMissionType& out) {
  static const std::pair<const char*, SkinMissionType> kTypes[] = {{"CompleteLevel", SkinMissionType::CompleteLevel},
                                                                   {"UpgradeLength", SkinMissionType::UpgradeLength},
                                                                   {"Days", SkinMissionType::Days},
                                                                   {"Money", SkinMissionType::Money}};
  for (const auto& [n, t] : kTypes)
    if (name == n) {
      out = t;
      return true;
    }
  return false;
}

}  // namespace

int SkinMission::Progress() const { return PlatformPrefs::GetInt(ProgressKey(ID), 0); }

void SkinMission::SetProgress(int value) const { PlatformPrefs::SetInt(ProgressKey(ID), value); }

int SkinMission::AddProgress(int amount) const {
  // Adding in long long keeps the sum from overflowing an int; at INT_MAX, one more stays at
  // INT_MAX. The goal is not applied here, so the stored progress can run past it.
  const long long sum = static_cast<long long>(Progress()) + amount;
  const int next = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  SetProgress(next);
  return next;
}

const char* SkinMission::StatusKey(SkinMissionType type) {
  switch (type) {
    case SkinMissionType::CompleteLevel: return "Mission_LevelComplete";
    case SkinMissionType::UpgradeLength: return "Mission_UpgradeLength";
    case SkinMissionType::Days: return "Mission_PlayDays";
    case SkinMissionType::Money: return "Mission_MakeMoney";
  }
  return "Mission_LevelComplete";
}

std::string SkinMission::GetStatus() const {
  // A negative goal counts as 0, because std::clamp needs its lower bound not to exceed the upper.
  // Progress of 12 on a goal of 10 is shown as 10, while the stored value stays 12.
  const int goal = std::max(Goal, 0);
  const int p = std::clamp(Progress(), 0, goal);
  const bool money = MissionType == SkinMissionType::Money;
  auto number = [money](int v) { return money ? TextExtension::TextNumber(v) : std::to_string(v); };
  // Only the two arguments are filled: a translation with "{2}" or a lone
  // brace keeps them as written instead of reading past the arguments.
  return Localization::Format(Localization::GetTranslation(StatusKey(MissionType)), {number(p), number(goal)});
}

// A non-empty environment variable wins and is used without checking that the file exists. Next
// comes a content folder under the working directory, then the folder set at build time.
std::string DefaultSkinMissionsPath() {
  if (const char* dir = std::getenv("CUBEDIG_CONTENT_DIR"); dir && *dir) return std::string(dir) + "/skins/missions.json";
  if (std::filesystem::exists("content/skins/missions.json")) return "content/skins/missions.json";
  return std::string(CUBEDIG_CONTENT_DIR) + "/skins/missions.json";
}

// All or nothing: the first bad entry stops the load with a message in `error`, and `out` is
// replaced only after the whole list has passed.
bool LoadSkinMissions(const std::string& file, const std::vector<ItemRef>& items, std::vector<SkinMissionRef>& out,
                      std::string& error) {
  nlohmann::json doc;
  if (!ReadJsonFile(file, "the skin missions", doc, error)) return false;
  auto fail = [&](const std::string& why) {
    error = file + ": " + why;
    return false;
  };
  if (!doc.is_object() || !doc.contains("missions") || !doc["missions"].is_array())
    return fail("expected an object with a \"missions\" list");
  const auto& list = doc["missions"];
  if (list.empty()) return fail("the mission list is empty");
  std::vector<SkinMissionRef> missions;
  std::set<std::string> ids;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& m = list[i];
    // Entries are counted from 1 in messages, and this name serves only until the entry's ID is
    // known.
    const std::string where = "mission " + std::to_string(i + 1);
    if (!m.is_object()) return fail(where + " is not an object");
    auto mission = std::make_shared<SkinMission>();
    // The order of the tests matters: get<std::string>() throws on a value that is not a string,
    // so the type is checked first.
    if (!m.contains("ID") || !m["ID"].is_string() || m["ID"].get<std::string>().empty())
      return fail(where + " has no ID");
    mission->ID = m["ID"].get<std::string>();
    // Two missions with one ID would also share one saved progress value.
    if (!ids.insert(mission->ID).second) return fail("mission " + mission->ID + " is listed twice");
    if (!m.contains("MissionType") || !m["MissionType"].is_string() ||
        !TypeFromName(m["MissionType"].get<std::string>(), mission->MissionType))
      return fail("mission " + mission->ID + ": MissionType must be CompleteLevel, UpgradeLength, Days or Money");
    // The range is tested as long long before the value is narrowed to int, so 3000000000 is
    // refused instead of wrapping. A number written as 5.0 is not an integer to the parser and is
    // refused too.
    if (!m.contains("Goal") || !m["Goal"].is_number_integer() || m["Goal"].get<long long>() < 1 ||
        m["Goal"].get<long long>() > INT_MAX)
      return fail("mission " + mission->ID + ": Goal must be a whole number of at least 1");
    mission->Goal = m["Goal"].get<int>();
    if (m.contains("Description")) {
      if (!m["Description"].is_string()) return fail("mission " + mission->ID + ": Description must be a text");
      mission->Description = m["Description"].get<std::string>();
    }
    // The link is optional, but a skin that is named must exist.
    if (m.contains("LinkedSkin")) {
      if (!m["LinkedSkin"].is_string()) return fail("mission " + mission->ID + ": LinkedSkin must be an item ID");
      const std::string skin = m["LinkedSkin"].get<std::string>();
      // Empty catalogue entries are skipped, and an item with the right ID but another type does
      // not count as a match.
      auto it = std::find_if(items.begin(), items.end(),
                             [&](const ItemRef& item) { return item && item->ID == skin && item->ItemType == ItemType::Skin; });
      if (it == items.end()) return fail("mission " + mission->ID + ": no skin " + skin + " in the item catalogue");
      mission->LinkedSkin = *it;
    }
    missions.push_back(std::move(mission));
  }
  out = std::move(missions);
  return true;
}

}  // namespace cubedig
