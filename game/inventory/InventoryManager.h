#pragma once
// The scene's inventory: the item catalogue, how many of each item the
// player owns, the item equipped in each category, and the three balances
// (money, prestige points, gems). All ownership lives in the save store;
// the manager itself only holds the catalogue.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"

namespace cubedig {

class InventoryManager : public engine::Component {
 public:
  static constexpr const char* TOTAL_PURCHASED_SAWS = "TOTALAMOUNTOFPURCHASEDSAWS";

  // The live manager, set when one is created; null once it is destroyed.
  static InventoryManager* Instance();

  std::vector<ItemRef> AllItems;
  engine::Event<> OnItemPurchased;
  engine::Event<> OnSkinChanged;

  void Awake() override;
  void OnDestroy() override;

  int GetInventoryCount(const Item& item);
  bool IsUnlocked(const Item& item);
  bool HasInventory(const Item& item);
  int GetPrice(const Item& item);
  void UnlockItem(const Item& item);
  void SelectItem(const Item* collectible);
  Item* CurrentlySelected(ItemType category);
  Item* GetDefault(ItemType _type) const;
  void ResetToDefault(ItemType _type);
  Item* GetItem(const std::string& ID) const;
  std::vector<Item*> GetAllOfType(ItemType _type) const;
  Item* GetRandomItem();
  Item* GetRandomItemOfType(ItemType _type);
  std::vector<Item*> AllIUnlockedItems();
  std::vector<Item*> AllLockedItems();
  std::vector<Item*> AllItemsAvailableOfType(ItemType _type);
  bool ItemsAvailableToUnlock();
  bool ItemsAvailable(ItemType _type);
  Item* NextItemToUnlock();
  Item* NextItemToUnlock(ItemType _type);
  int RvCountToUnlockItem(const Item& item) const;
  void RvForUnlockItemShown(const Item& item);

  float CurrentBalance() const;
  float CurrentPrestigePointsBalance() const;
  int CurrentGemsBalance() const;
  void SpendMoney(float amount);
  void AddMoney(float amount);
  void SpendPrestigePoints(float amount);
  void AddPrestigePoints(float amount);
  void SpendGems(int amount);
  void AddGems(int amount);

  // How many copies of `item` count for its effect, through the live
  // manager: the owned count kept within [0, Max], so a corrupted saved
  // count cannot make a machine stronger than buying can; 0 when there is
  // no manager or no item (the machine is then not in the game).
  static int CountOf(const Item* item);

 private:
  Item* PickRandom(const std::vector<Item*>& items);
  static Item* Cheapest(const std::vector<Item*>& items);
};

}  // namespace cubedig
