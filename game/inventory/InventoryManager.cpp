/*
 * Answers questions of ownership, price and selection over the item catalogue, reading counts and
 * equipped ids from PlatformPrefs under keys built from an item's ID or type. Awake has to run
 * first: it strips the null entries that the later loops would dereference, and registers the
 * instance CountOf relies on. UnlockItem raises the stored count, which IsUnlocked, HasInventory,
 * GetPrice and the locked-item lists read afresh on their next call. Balance calls are passed on
 * to Balances with this component's scene.
 */
#include "game/inventory/InventoryManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "game/run/RunEvents.h"
#include "game/foundation/TextExtension.h"
#include "game/inventory/SaveKeys.h"

namespace cubedig {

namespace {

// One slot for the whole process, built on first use so it doesn't depend on the order of static
// initialisation.
engine::Ref<InventoryManager>& Live() {
  static engine::Ref<InventoryManager> live;
  return live;
}

std::string UnlockedKey(const Item& item) { return InventoryKeys::UnlockedPrefix + item.ID; }
std::string RvKey(const Item& item) { return item.ID + InventoryKeys::RvCountSuffix; }
std::string EquipedKey(ItemType type) { return std::string(InventoryKeys::EquipedPrefix) + ItemTypeName(type); }

void Achievement(engine::Scene& scene, const char* id) { RunEvents::Of(scene).achievementReached.Invoke(id); }

}  // namespace

InventoryManager* InventoryManager::Instance() { return Live().Get(); }

void InventoryManager::Awake() {
  if (InventoryManager* other = Live().Get(); other && other != this)
    engine::Log::Error("InventoryManger - Cant have more than one Instance in a scene.");
  // Catches a list holding nothing but nulls as well as an empty one, which is why it runs before
  // the nulls are erased.
  const bool anyItem = std::any_of(AllItems.begin(), AllItems.end(), [](const ItemRef& i) { return i != nullptr; });
  if (!anyItem) engine::Log::Error("InventoryManger - List of items cant be empty.");
  AllItems.erase(std::remove(AllItems.begin(), AllItems.end(), nullptr), AllItems.end());
  // A second manager is only logged; the newest one still takes over the slot.
  Live() = this;
}

void InventoryManager::OnDestroy() {
  // An older manager destroyed after being replaced must not unregister its successor.
  if (Live().Get() == this) Live().Reset();
}

// Asking about an item with no saved count writes a 0 for it, so this query can touch the save
// store.
int InventoryManager::GetInventoryCount(const Item& item) {
  const std::string key = UnlockedKey(item);
  if (!PlatformPrefs::HasKey(key)) {
    PlatformPrefs::SetInt(key, 0);
    return 0;
  }
  return PlatformPrefs::GetInt(key, 0);
}

bool InventoryManager::IsUnlocked(const Item& item) { return item.UnlockedByDefault || GetInventoryCount(item) > 0; }

// Tells whether another copy can be bought: with Max 3, owning 2 gives true and owning 3 gives
// false. Default items are never for sale.
bool InventoryManager::HasInventory(const Item& item) {
  if (item.UnlockedByDefault) return false;
  return GetInventoryCount(item) < item.Max;
}

// Priced at the count owned now, so ask before UnlockItem to get the price of the copy being
// bought.
int InventoryManager::GetPrice(const Item& item) { return item.PriceAt(GetInventoryCount(item)); }

// Only records the purchase: the caller checks HasInventory and takes the payment. At the int
// maximum the count stays put instead of overflowing.
void InventoryManager::UnlockItem(const Item& item) {
  const int count = GetInventoryCount(item);
  PlatformPrefs::SetInt(UnlockedKey(item), count < std::numeric_limits<int>::max() ? count + 1 : count);
  if (item.ItemType == ItemType::Skin && !item.UnlockedByDefault) {
    const int total = PlatformPrefs::GetCount(TOTAL_PURCHASED_SAWS, std::numeric_limits<int>::max() - 1) + 1;
    PlatformPrefs::SetInt(TOTAL_PURCHASED_SAWS, total);
    // The thresholds are cumulative and tested on each purchase, so a total of 5 raises all three
    // and a total of 6 raises them again. Listeners must tolerate repeats.
    if (total >= 1) Achievement(scene(), "18");
    if (total >= 3) Achievement(scene(), "19");
    if (total >= 5) Achievement(scene(), "20");
  }
  static const std::pair<const char*, const char*> kMachineAchievements[] = {
      {"TREADMILL", "13"}, {"TANK", "14"}, {"MULTIPLIER", "15"}, {"DISCOUNT", "16"}, {"SERVO", "17"}};
  for (const auto& [id, achievement] : kMachineAchievements)
    if (item.ID == id) Achievement(scene(), achievement);
  // Comes last so that listeners querying the manager see the new count.
  OnItemPurchased.Invoke();
}

void InventoryManager::SelectItem(const Item* collectible) {
  // Resetting a category that has no default item selects nothing.
  if (!collectible) return;
  // Stored before the event, so a listener that calls CurrentlySelected already gets the new item.
  PlatformPrefs::SetString(EquipedKey(collectible->ItemType), collectible->ID);
  OnSkinChanged.Invoke();
}

Item* InventoryManager::CurrentlySelected(ItemType category) {
  const std::string id = PlatformPrefs::GetString(EquipedKey(category), "Default");
  for (const ItemRef& item : AllItems)
    if (item->ID == id && item->ItemType == category) return item.get();
  // Reached when the saved id matches no item of this category. The default with the lowest Order
  // is then saved through SelectItem, so this getter can write to the store and fire
  // OnSkinChanged. A later call finds the item in the loop above.
  for (Item* item : GetAllOfType(category))
    if (item->UnlockedByDefault) {
      SelectItem(item);
      return item;
    }
  return nullptr;
}

// Takes the first default in catalogue order, whereas the fallback in CurrentlySelected goes by
// Order; the two can differ if a category has several defaults.
Item* InventoryManager::GetDefault(ItemType _type) const {
  for (const ItemRef& item : AllItems)
    if (item->ItemType == _type && item->UnlockedByDefault) return item.get();
  return nullptr;
}

void InventoryManager::ResetToDefault(ItemType _type) { SelectItem(GetDefault(_type)); }

Item* InventoryManager::GetItem(const std::string& ID) const {
  for (const ItemRef& item : AllItems)
    if (item->ID == ID) return item.get();
  return nullptr;
}

std::vector<Item*> InventoryManager::GetAllOfType(ItemType _type) const {
  std::vector<Item*> out;
  for (const ItemRef& item : AllItems)
    if (item->ItemType == _type) out.push_back(item.get());
  // Stable, so items with equal Order keep their catalogue order.
  std::stable_sort(out.begin(), out.end(), [](const Item* a, const Item* b) { return a->Order < b->Order; });
  return out;
}

Item* InventoryManager::PickRandom(const std::vector<Item*>& items) {
  // Callers get null once there is nothing left to unlock.
  if (items.empty()) return nullptr;
  return items[static_cast<size_t>(engine().random().Range(0, static_cast<int>(items.size())))];
}

Item* InventoryManager::GetRandomItem() { return PickRandom(AllLockedItems()); }

Item* InventoryManager::GetRandomItemOfType(ItemType _type) { return PickRandom(AllItemsAvailableOfType(_type)); }

std::vector<Item*> InventoryManager::AllIUnlockedItems() {
  std::vector<Item*> out;
  for (const ItemRef& item : AllItems)
    if (IsUnlocked(*item)) out.push_back(item.get());
  return out;
}

std::vector<Item*> InventoryManager::AllLockedItems() {
  std::vector<Item*> out;
  for (const ItemRef& item : AllItems)
    if (!IsUnlocked(*item)) out.push_back(item.get());
  return out;
}

// Available means still locked: an item owned once is left out even if more copies can be bought.
std::vector<Item*> InventoryManager::AllItemsAvailableOfType(ItemType _type) {
  std::vector<Item*> out;
  for (const ItemRef& item : AllItems)
    if (item->ItemType == _type && !IsUnlocked(*item)) out.push_back(item.get());
  return out;
}

bool InventoryManager::ItemsAvailableToUnlock() { return !AllLockedItems().empty(); }
bool InventoryManager::ItemsAvailable(ItemType _type) { return !AllItemsAvailableOfType(_type).empty(); }

// Compares the base Price, not the price at the owned count. Ties go to the earlier item: prices
// 50, 30, 30 pick the second. An empty list gives null.
Item* InventoryManager::Cheapest(const std::vector<Item*>& items) {
  Item* best = nullptr;
  for (Item* item : items)
    if (!best || item->Price < best->Price) best = item;
  return best;
}

Item* InventoryManager::NextItemToUnlock() { return Cheapest(AllLockedItems()); }
Item* InventoryManager::NextItemToUnlock(ItemType _type) { return Cheapest(AllItemsAvailableOfType(_type)); }

// Counts down from RvPrice: with 3 required and 1 recorded, 2 remain. It drops below zero if
// recording goes on past the requirement.
int InventoryManager::RvCountToUnlockItem(const Item& item) const {
  return item.RvPrice - PlatformPrefs::GetInt(RvKey(item), 0);
}

void InventoryManager::RvForUnlockItemShown(const Item& item) {
  PlatformPrefs::SetInt(RvKey(item), PlatformPrefs::GetCount(RvKey(item), std::numeric_limits<int>::max() - 1) + 1);
}

float InventoryManager::CurrentBalance() const { return Balances::Money(); }
float InventoryManager::CurrentPrestigePointsBalance() const { return Balances::PrestigePoints(); }
int InventoryManager::CurrentGemsBalance() const { return Balances::Gems(); }

void InventoryManager::SpendMoney(float amount) { Balances::SpendMoney(scene(), amount); }
void InventoryManager::AddMoney(float amount) { Balances::AddMoney(scene(), amount); }

void InventoryManager::SpendPrestigePoints(float amount) {
  // Logged before the change, so the balance shown is the one before spending.
  engine::Log::Message("SPENDING PRESTIGE POINTS " + TextExtension::ShortestFloat(CurrentPrestigePointsBalance()) +
                       " AMOUNT " + TextExtension::ShortestFloat(amount));
  Balances::SpendPrestigePoints(scene(), amount);
}

void InventoryManager::AddPrestigePoints(float amount) { Balances::AddPrestigePoints(scene(), amount); }
void InventoryManager::SpendGems(int amount) { Balances::SpendGems(scene(), amount); }
void InventoryManager::AddGems(int amount) { Balances::AddGems(scene(), amount); }

int InventoryManager::CountOf(const Item* item) {
  InventoryManager* m = Instance();
  if (!m || !item) return 0;
  // The inner max keeps the bounds in order, as std::clamp is undefined when the upper one is
  // below the lower. A Max of -1 therefore gives 0.
  return std::clamp(m->GetInventoryCount(*item), 0, std::max(item->Max, 0));
}

}  // namespace cubedig
