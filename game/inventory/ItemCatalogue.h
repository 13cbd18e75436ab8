#pragma once
// The item catalogue, authored in content/items/items.json:
//   { "items": [ { "ID": "TANK", "ItemType": "Upgrade", "Name": "Bigger tank",
//                  "Order": 2, "Max": 5, "UseFormula": true,
//                  "BasePrice": 10, "IncreaseRate": 5, ... }, ... ] }
// Every field of Item that is a number, a flag or a text may be given;
// absent ones keep their defaults. A skin's look is given by name and
// colours ("HeadModel": "drill_cone", "CylindarColor": "#E8402F", ...);
// the pictures, models and materials made from it are set by the scene
// pieces that own them.

#include <string>
#include <vector>

#include "game/inventory/Item.h"

namespace cubedig {

class ItemCatalogue {
 public:
  // Reads and checks the file. Fails, with `error` naming the file and the
  // reason, when it is missing, unreadable or not JSON, when the list is
  // empty, when an entry has no ID, a duplicate ID, an unknown ItemType, a
  // field of the wrong kind, a Max below 1, a negative price, a bonus
  // percentage outside 0..kMaxBonusPercent, an unknown head model or a
  // colour not written "#RRGGBB".
  static bool Load(const std::string& file, std::vector<ItemRef>& out, std::string& error);

  // content/items/items.json under the content directory the game runs
  // from (CUBEDIG_CONTENT_DIR, else ./content, else the source tree's).
  static std::string DefaultPath();

  // The default catalogue, loaded once per process and shared, so that
  // every scene's pieces point at the same items. Empty when the file
  // failed to load; LoadError() then says why.
  static const std::vector<ItemRef>& Default();
  static const std::string& LoadError();
  // The item of the default catalogue with this ID, or null.
  static ItemRef Find(const std::string& id);

  // The head models a skin may name; the skins module builds each of them.
  static const std::vector<std::string>& HeadModels();
  // A skin's bonus is a percentage on top of the upgrades: a tenfold head
  // or tank is a typing slip in the content, not a design.
  static constexpr int kMaxBonusPercent = 1000;

  // Machine identifiers.
  static constexpr const char* MULTIPLESAWS = "MULTIPLESAWS";
  static constexpr const char* TREADMILL = "TREADMILL";
  static constexpr const char* TANK = "TANK";
  static constexpr const char* MULTIPLIER = "MULTIPLIER";
  static constexpr const char* DISCOUNT = "DISCOUNT";
  static constexpr const char* SERVO = "SERVO";
  static constexpr const char* DRONE = "DRONE";
};

}  // namespace cubedig
