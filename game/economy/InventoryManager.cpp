/*
 * Answers what the player owns, has equipped and can spend, and changes it. Counts, equipped IDs
 * and balances live in PlatformPrefs rather than in fields, so each query reads the saved value
 * afresh. A purchase is split among calls: the buyer checks HasInventory and the balance, calls a
 * Spend method and then UnlockItem, which raises the count and announces it. Balance changes also
 * refresh their on-screen counter, through Money or a hook slot that may be empty.
 */
#include "game/economy/InventoryManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/InventoryHooks.h"
#include "game/excavator/ExcavatorHooks.h"
#include "game/excavator/Money.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/TextExtension.h"

namespace cubedig {

namespace {

engine::Ref<InventoryManager>& Live() {
  static engine::Ref<InventoryManager> live;
  return live;
}

// These strings are the save format: the ID "TANK" is stored as "Unlocked_TANK", and changing a
// prefix or an item's ID would lose the counts already saved.
std::string UnlockedKey(const Item& item) { return "Unlocked_" + item.ID; }
std::string RvKey(const Item& item) { return item.ID + "Rv count to unlock"; }
std::string EquipedKey(ItemType type) { return std::string("Equiped_") + ItemTypeName(type); }

void Achievement(engine::Engine& e, const char* id) {
  if (EconomyHooks::UnlockAchievement) EconomyHooks::UnlockAchievement(e, id);
}

// The arm reads machine counts by ID through its own slots, so that it does
// not depend on the economy's types.
void FillExcavatorSlots() {
  // The slots look the manager up at each call instead of capturing it, so they stay callable
  // after it is destroyed; the count is then 0.
  ExcavatorHooks::ItemCount = [](engine::Engine&, const char* itemId) -> int {
    InventoryManager* m = InventoryManager::Instance();
    if (!m || !itemId) return 0;
    Item* item = m->GetItem(itemId);
    return item ? m->GetInventoryCount(*item) : 0;
  };
  ExcavatorHooks::SubscribeItemPurchased = [](engine::Engine&, const void* owner, std::function<void()> fn) {
    if (InventoryManager* m = InventoryManager::Instance()) m->OnItemPurchased.Subscribe(std::move(fn), owner);
  };
  ExcavatorHooks::UnsubscribeItemPurchased = [](engine::Engine&, const void* owner) {
    if (InventoryManager* m = InventoryManager::Instance()) m->OnItemPurchased.UnsubscribeOwner(owner);
  };
}

}  // namespace

InventoryManager* InventoryManager::Instance() { return Live().Get(); }

void InventoryManager::Awake() {
  // A second manager is only reported; it still becomes the instance below.
  if (InventoryManager* other = Live().Get(); other && other != this)
    engine::Log::Error("InventoryManger - Cant have more than one Instance in a scene.");
  const bool anyItem = std::any_of(AllItems.begin(), AllItems.end(), [](const ItemRef& i) { return i != nullptr; });
  if (!anyItem) engine::Log::Error("InventoryManger - List of items cant be empty.");
  // The loops over AllItems in the other methods dereference entries without a check, so nulls
  // must be gone before any of them runs.
  AllItems.erase(std::remove(AllItems.begin(), AllItems.end(), nullptr), AllItems.end());
  Live() = this;
  FillExcavatorSlots();
}

void InventoryManager::OnDestroy() {
  // Only the current instance clears the reference, so destroying a replaced manager does not
  // remove its successor.
  if (Live().Get() == this) Live().Reset();
}

// The first query for an item writes a 0, so methods built on this one, such as IsUnlocked and
// GetPrice, can also write to the prefs.
int InventoryManager::GetInventoryCount(const Item& item) {
  const std::string key = UnlockedKey(item);
  if (!PlatformPrefs::HasKey(key)) {
    PlatformPrefs::SetInt(key, 0);
    return 0;
  }
  return PlatformPrefs::GetInt(key, 0);
}

bool InventoryManager::IsUnlocked(const Item& item) { return item.UnlockedByDefault || GetInventoryCount(item) > 0; }

// Tells whether another copy can be bought, not whether one is owned. With a Max of 3, counts 0 to
// 2 give true and 3 gives false.
bool InventoryManager::HasInventory(const Item& item) {
  if (item.UnlockedByDefault) return false;
  return GetInventoryCount(item) < item.Max;
}

// The owned count picks the price of the next copy: with two owned, it is PriceAt(2).
int InventoryManager::GetPrice(const Item& item) { return item.PriceAt(GetInventoryCount(item)); }

void InventoryManager::UnlockItem(const Item& item) {
  const int count = GetInventoryCount(item);
  // At the largest int the count stays put, since adding one would overflow.
  PlatformPrefs::SetInt(UnlockedKey(item), count < std::numeric_limits<int>::max() ? count + 1 : count);
  if (item.ItemType == ItemType::Skin && !item.UnlockedByDefault) {
    const int total = PlatformPrefs::GetInt(TOTAL_PURCHASED_SAWS, 0) + 1;
    PlatformPrefs::SetInt(TOTAL_PURCHASED_SAWS, total);
    // The thresholds are cumulative and asked for again at each skin purchase: a total of 4
    // requests "18" and "19".
    if (total >= 1) Achievement(engine(), "18");
    if (total >= 3) Achievement(engine(), "19");
    if (total >= 5) Achievement(engine(), "20");
  }
  static const std::pair<const char*, const char*> kMachineAchievements[] = {
      {"TREADMILL", "13"}, {"TANK", "14"}, {"MULTIPLIER", "15"}, {"DISCOUNT", "16"}, {"SERVO", "17"}};
  for (const auto& [id, achievement] : kMachineAchievements)
    if (item.ID == id) Achievement(engine(), achievement);
  // Raised after the count is saved, so listeners that query it see the new value.
  OnItemPurchased.Invoke();
}

void InventoryManager::SelectItem(const Item* collectible) {
  // Resetting a category that has no default item selects nothing.
  if (!collectible) return;
  PlatformPrefs::SetString(EquipedKey(collectible->ItemType), collectible->ID);
  // Raised for items of whatever category, even when the same item was already equipped.
  OnSkinChanged.Invoke();
}

// Looks for the saved ID within the category. Failing that, it equips the default item with the
// lowest Order, which saves its ID and raises OnSkinChanged, so the next call finds it directly.
// Null means the category has no default either.
Item* InventoryManager::CurrentlySelected(ItemType category) {
  const std::string id = PlatformPrefs::GetString(EquipedKey(category), "Default");
  for (const ItemRef& item : AllItems)
    if (item->ID == id && item->ItemType == category) return item.get();
  for (Item* item : GetAllOfType(category))
    if (item->UnlockedByDefault) {
      SelectItem(item);
      return item;
    }
  return nullptr;
}

// Takes the first match in AllItems order, while the fallback in CurrentlySelected goes by Order;
// the two can differ if a category has several defaults.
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
  // Stable, so items with equal Order keep their sequence from AllItems.
  std::stable_sort(out.begin(), out.end(), [](const Item* a, const Item* b) { return a->Order < b->Order; });
  return out;
}

Item* InventoryManager::PickRandom(const std::vector<Item*>& items) {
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

// Available here means still locked. A machine with one copy of five bought counts as unlocked and
// is left out, though HasInventory is still true for it.
std::vector<Item*> InventoryManager::AllItemsAvailableOfType(ItemType _type) {
  std::vector<Item*> out;
  for (const ItemRef& item : AllItems)
    if (item->ItemType == _type && !IsUnlocked(*item)) out.push_back(item.get());
  return out;
}

bool InventoryManager::ItemsAvailableToUnlock() { return !AllLockedItems().empty(); }
bool InventoryManager::ItemsAvailable(ItemType _type) { return !AllItemsAvailableOfType(_type).empty(); }

// Compares the base Price, not the price at the owned count. On a tie the earlier item wins:
// prices 30, 20, 20 give the second. An empty list gives null.
Item* InventoryManager::Cheapest(const std::vector<Item*>& items) {
  Item* best = nullptr;
  for (Item* item : items)
    if (!best || item->Price < best->Price) best = item;
  return best;
}

Item* InventoryManager::NextItemToUnlock() { return Cheapest(AllLockedItems()); }
Item* InventoryManager::NextItemToUnlock(ItemType _type) { return Cheapest(AllItemsAvailableOfType(_type)); }

int InventoryManager::RvCountToUnlockItem(const Item& item) const {
  // Not clamped: an RvPrice of 5 with 2 watched leaves 3, and with 6 watched gives -1.
  return item.RvPrice - PlatformPrefs::GetInt(RvKey(item), 0);
}

void InventoryManager::RvForUnlockItemShown(const Item& item) {
  PlatformPrefs::SetInt(RvKey(item), PlatformPrefs::GetInt(RvKey(item), 0) + 1);
}

float InventoryManager::CurrentBalance() const { return PlatformPrefs::GetFloat("Money", 0.0f); }
float InventoryManager::CurrentPrestigePointsBalance() const { return PlatformPrefs::GetFloat("PrestigePoints", 0.0f); }
int InventoryManager::CurrentGemsBalance() const { return PlatformPrefs::GetInt("Gems", 0); }

void InventoryManager::RefreshMoneyDisplay() {
  if (Money* money = Money::Instance()) money->UpdateValue();
}

void InventoryManager::SpendMoney(float amount) {
  // Money stops at zero: spending 80 from 50 leaves 0.
  PlatformPrefs::SetFloat("Money", std::max(0.0f, CurrentBalance() - amount));
  RefreshMoneyDisplay();
}

void InventoryManager::AddMoney(float amount) {
  PlatformPrefs::SetFloat("Money", CurrentBalance() + amount);
  RefreshMoneyDisplay();
}

void InventoryManager::SpendPrestigePoints(float amount) {
  const float balance = CurrentPrestigePointsBalance();
  engine::Log::Message("SPENDING PRESTIGE POINTS " + TextExtension::ShortestFloat(balance) + " AMOUNT " +
                       TextExtension::ShortestFloat(amount));
  // Unlike money, points have no floor here: spending 80 from 50 stores -30.
  // BuyUpgradeButton::OnClick compares the balance with the price before calling.
  PlatformPrefs::SetFloat("PrestigePoints", balance - amount);
  if (InventoryHooks::RefreshPrestigeCounter) InventoryHooks::RefreshPrestigeCounter(engine());
}

void InventoryManager::AddPrestigePoints(float amount) {
  PlatformPrefs::SetFloat("PrestigePoints", CurrentPrestigePointsBalance() + amount);
  if (InventoryHooks::RefreshPrestigeCounter) InventoryHooks::RefreshPrestigeCounter(engine());
}

namespace {
// Gem balances saturate instead of wrapping, so a corrupted or huge saved
// count never turns into a negative fortune.
int SaturatedAdd(int a, long long b) {
  // Added in the wider type, so the sum cannot overflow before it is clamped.
  const long long r = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void InventoryManager::SpendGems(int amount) {
  // Widened before the minus sign, because the negated lowest int does not fit an int. The result
  // may go below zero: 10 gems less 34 gives -24.
  PlatformPrefs::SetInt("Gems", SaturatedAdd(CurrentGemsBalance(), -static_cast<long long>(amount)));
  if (InventoryHooks::RefreshGemCounter) InventoryHooks::RefreshGemCounter(engine());
}

void InventoryManager::AddGems(int amount) {
  PlatformPrefs::SetInt("Gems", SaturatedAdd(CurrentGemsBalance(), amount));
  if (InventoryHooks::RefreshGemCounter) InventoryHooks::RefreshGemCounter(engine());
}

int InventoryManager::CountOf(const Item* item) {
  InventoryManager* m = Instance();
  if (!m || !item) return 0;
  // Limits a saved count to what the item allows: 7 saved with a Max of 5 gives 5. The inner max
  // keeps the upper bound from falling below 0, since std::clamp needs ordered bounds.
  return std::clamp(m->GetInventoryCount(*item), 0, std::max(item->Max, 0));
}

}  // namespace cubedig
