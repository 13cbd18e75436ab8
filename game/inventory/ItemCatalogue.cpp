/*
 * Turns the catalogue's JSON into shared items and keeps one process-wide list of them. Load hands
 * each entry to ReadItem, which takes single fields through a Reader and ends with ReadLook for
 * the head model and colours; the first problem writes `error` and stops the load. Default,
 * LoadError and Find go through State, so whichever is called first triggers the load.
 */
#include "game/inventory/ItemCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "game/inventory/JsonFile.h"

namespace cubedig {

namespace {

// Each method returns true both when it stored a value and when the key is absent, which leaves
// `out` as it was; false means `error` is written. The entry and the error are held by reference
// and must outlive the Reader.
struct Reader {
  const nlohmann::json& entry;
  std::string where;  // "file: item 3 (\"TANK\")"
  std::string& error;

  bool Int(const char* key, int& out, int min, int max = std::numeric_limits<int>::max()) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    const bool whole = it->is_number_integer() || it->is_number_unsigned();
    // The unsigned test comes first because a huge value would wrap when read as long long:
    // 18446744073709551615 would become -1, which Order, with its negative `min`, would accept.
    if (!whole || (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(max)) ||
        it->get<long long>() < min || it->get<long long>() > max) {
      error = where + ": \"" + key + "\" must be a whole number from " + std::to_string(min) + " to " +
              std::to_string(max);
      return false;
    }
    out = static_cast<int>(it->get<long long>());
    return true;
  }
  bool Bool(const char* key, bool& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_boolean()) {
      error = where + ": \"" + key + "\" must be true or false";
      return false;
    }
    out = it->get<bool>();
    return true;
  }
  // "#RRGGBB" or "#RRGGBBAA".
  bool Colour(const char* key, engine::Color& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    const std::string text = it->is_string() ? it->get<std::string>() : std::string();
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
      error = where + ": \"" + key + "\" must be a colour written \"#RRGGBB\"";
      return false;
    }
    // The digits are already checked, so stoi cannot throw here. "#E8402F" gives 232, 64 and 47,
    // with alpha 255.
    auto byte = [&](size_t at) { return static_cast<int>(std::stoi(text.substr(at, 2), nullptr, 16)); };
    out = engine::Color::FromBytes(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
    return true;
  }
  bool Text(const char* key, std::string& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_string()) {
      error = where + ": \"" + key + "\" must be a text";
      return false;
    }
    out = it->get<std::string>();
    return true;
  }
};

// The model is checked even when the key is absent, so Item's own default has to stay in
// HeadModels or entries without a HeadModel would fail.
bool ReadLook(Reader& r, Item& item) {
  if (!r.Text("HeadModel", item.HeadModel)) return false;
  const auto& models = ItemCatalogue::HeadModels();
  if (std::find(models.begin(), models.end(), item.HeadModel) == models.end()) {
    std::string known;
    for (const std::string& m : models) known += (known.empty() ? "" : ", ") + m;
    r.error = r.where + ": \"HeadModel\" \"" + item.HeadModel + "\" is not one of " + known;
    return false;
  }
  return r.Colour("HeadColor", item.HeadColor) && r.Colour("HeadAccentColor", item.HeadAccentColor) &&
         r.Colour("HeadDetailColor", item.HeadDetailColor) && r.Colour("CylindarColor", item.CylindarColor) &&
         r.Colour("JointCenterColor", item.JointCenterColor) && r.Colour("JointOuterColor", item.JointOuterColor) &&
         r.Colour("DroneColor", item.DroneColor) && r.Colour("DroneAccentColor", item.DroneAccentColor);
}

bool ReadItem(const nlohmann::json& entry, const std::string& where, Item& item, std::string& error) {
  if (!entry.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  Reader r{entry, where, error};
  if (!r.Text("ID", item.ID)) return false;
  // An absent ID leaves the text empty, so this catches both cases.
  if (item.ID.empty()) {
    error = where + ": \"ID\" is missing or empty";
    return false;
  }
  r.where = where + " (\"" + item.ID + "\")";
  // Starts empty instead of taking Item's default, so an entry must name its type: an absent
  // ItemType is refused below.
  std::string type;
  if (!r.Text("ItemType", type)) return false;
  if (type == "Skin") item.ItemType = ItemType::Skin;
  else if (type == "Upgrade") item.ItemType = ItemType::Upgrade;
  else {
    error = r.where + ": \"ItemType\" must be \"Skin\" or \"Upgrade\"";
    return false;
  }
  // Runs left to right and stops at the first bad field, so `error` describes that one. Order is
  // the only number here that may be negative.
  return r.Bool("UnlockedByDefault", item.UnlockedByDefault) && r.Text("Name", item.Name) &&
         r.Int("Order", item.Order, std::numeric_limits<int>::min()) && r.Int("Price", item.Price, 0) &&
         r.Int("RvPrice", item.RvPrice, 0) && r.Int("PrestigePrice", item.PrestigePrice, 0) &&
         r.Int("Max", item.Max, 1) && r.Bool("UseFormula", item.UseFormula) &&
         r.Int("BasePrice", item.BasePrice, 0) && r.Int("IncreaseRate", item.IncreaseRate, 0) &&
         r.Int("GemBasePrice", item.GemBasePrice, 0) && r.Int("GemIncreaseRate", item.GemIncreaseRate, 0) &&
         r.Int("FuelPercent", item.FuelPercent, 0, ItemCatalogue::kMaxBonusPercent) &&
         r.Int("PowerPercent", item.PowerPercent, 0, ItemCatalogue::kMaxBonusPercent) &&
         r.Int("SizePercent", item.SizePercent, 0, ItemCatalogue::kMaxBonusPercent) && ReadLook(r, item);
}

struct DefaultState {
  bool loaded = false;
  std::vector<ItemRef> items;
  std::string error;
};

DefaultState& State() {
  static DefaultState s;
  if (!s.loaded) {
    // Set before the attempt, so a failed load is not repeated: later calls get the empty list and
    // the same error.
    s.loaded = true;
    if (!ItemCatalogue::Load(ItemCatalogue::DefaultPath(), s.items, s.error)) s.items.clear();
  }
  return s;
}

}  // namespace

bool ItemCatalogue::Load(const std::string& file, std::vector<ItemRef>& out, std::string& error) {
  nlohmann::json root;
  if (!ReadJsonFile(file, "the item catalogue", root, error)) return false;
  auto list = root.is_object() ? root.find("items") : root.end();
  if (!root.is_object() || list == root.end() || !list->is_array()) {
    error = file + ": expected an object with a list \"items\"";
    return false;
  }
  if (list->empty()) {
    error = file + ": the list \"items\" is empty";
    return false;
  }
  // Entries gather in a local list that replaces `out` only after the last one passes, so a
  // failure leaves the caller's list untouched.
  std::vector<ItemRef> items;
  std::set<std::string> ids;
  for (size_t i = 0; i < list->size(); ++i) {
    auto item = std::make_shared<Item>();
    if (!ReadItem((*list)[i], file + ": item " + std::to_string(i), *item, error)) return false;
    // insert reports false when the ID is already there. The comparison is exact: "TANK" and
    // "tank" are two IDs.
    if (!ids.insert(item->ID).second) {
      error = file + ": item " + std::to_string(i) + ": the ID \"" + item->ID + "\" is used twice";
      return false;
    }
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

std::string ItemCatalogue::DefaultPath() {
  // An empty variable counts as unset. A set one wins without a check that the file exists, so a
  // wrong directory shows up as a load error.
  if (const char* dir = std::getenv("CUBEDIG_CONTENT_DIR"); dir && *dir) return std::string(dir) + "/items/items.json";
  if (std::filesystem::exists("content/items/items.json")) return "content/items/items.json";
  return std::string(CUBEDIG_CONTENT_DIR) + "/items/items.json";
}

const std::vector<std::string>& ItemCatalogue::HeadModels() {
  static const std::vector<std::string> models{"classic_saw", "twin_disc",   "drill_cone", "claw_bucket",
                                               "gem_cutter",  "candy_swirl", "ice_crystal", "lava_mace",
                                               "robot_fist",  "crown_saw"};
  return models;
}

const std::vector<ItemRef>& ItemCatalogue::Default() { return State().items; }
const std::string& ItemCatalogue::LoadError() { return State().error; }

// Scans the list in order and hands out the catalogue's own item, not a copy, so a change made
// through it reaches every holder.
ItemRef ItemCatalogue::Find(const std::string& id) {
  for (const ItemRef& item : Default())
    if (item && item->ID == id) return item;
  return nullptr;
}

}  // namespace cubedig
