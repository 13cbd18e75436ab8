#pragma once
// One skin mission: what it counts, how far, and the skin it unlocks. The
// progress lives in the save store ("<ID>_Progress") and only grows; it
// keeps counting past the goal, and saturates at the int range instead of
// wrapping round to a negative count.

#include <memory>
#include <string>
#include <vector>

#include "game/inventory/Item.h"
#include "game/run/SkinMissionType.h"

namespace cubedig {

struct SkinMission {
  std::string ID;
  SkinMissionType MissionType = SkinMissionType::CompleteLevel;
  std::string Description;
  int Goal = 1;
  ItemRef LinkedSkin;

  int Progress() const;
  void SetProgress(int value) const;
  // Progress + amount, kept within the int range; the new progress.
  int AddProgress(int amount) const;

  // "Complete levels: 3/5" in the current language: the progress shown
  // clamped to 0..Goal, money in the "k" form.
  std::string GetStatus() const;
  // The translation key of the type's status line.
  static const char* StatusKey(SkinMissionType type);
};

using SkinMissionRef = std::shared_ptr<const SkinMission>;

// The missions table, authored in content/skins/missions.json:
//   { "missions": [ { "ID": "MISSION_LEVELS", "MissionType": "CompleteLevel",
//                     "Goal": 5, "LinkedSkin": "CORKSCREW",
//                     "Description": "Finish five levels" }, ... ] }
// The order of the list is the order missions are counted in; the last one
// belongs to the block-world first level. Fails, naming the file and the
// reason, on a missing or malformed file, an empty list, a missing or
// repeated ID, an unknown type, a goal below 1, or a linked skin that is
// not a skin of `items`.
bool LoadSkinMissions(const std::string& file, const std::vector<ItemRef>& items, std::vector<SkinMissionRef>& out,
                      std::string& error);
std::string DefaultSkinMissionsPath();

}  // namespace cubedig
