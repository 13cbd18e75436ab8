/*
 * Sells an entry for prestige points and colours its highlight to match. Fill builds on the base
 * version and then derives the highlight from the cost colour and the inventory. OnClick replaces
 * the base purchase entirely: it checks stock and points, pays and unlocks, raises the events and
 * refreshes the list.
 */
#include "game/economy/BuyUpgradeButton.h"

#include "engine/core/Log.h"
#include "game/economy/ActivityUtility.h"
#include "game/economy/EconomyFind.h"
#include "game/inventory/InventoryManager.h"
#include "game/economy/UpgradesContainer.h"
#include "game/run/MessageCenter.h"
#include "game/foundation/SteamSaveable.h"

namespace cubedig {

void BuyUpgradeButton::Fill(const ItemRef& newItem, bool useCurrency, bool /*showLevel*/) {
  // Has to run first: it sets both the item and the cost colour tested below.
  BuyButton::Fill(newItem, useCurrency, false);
  engine::Image* highlight = activeIcon ? activeIcon->GetComponent<engine::Image>() : nullptr;
  InventoryManager* inventory = InventoryManager::Instance();
  if (!highlight || !inventory || !item) return;
  // The cost colour stands in for a second price comparison, and it outranks the stock check.
  if (costText && costText->color() == tooExpensiveColor) {
    highlight->SetColor(ActivityUtility::UNACTIVE);
  } else if (inventory->HasInventory(*item)) {
    highlight->SetColor(ActivityUtility::ACTIVE);
  } else if (item->ItemType != ItemType::Skin) {
    highlight->SetColor(ActivityUtility::UNACTIVE);
  } else {
    // Among skins that cannot be bought again, the equipped one is dimmed and the others stay lit.
    const cubedig::Item* equipped = inventory->CurrentlySelected(ItemType::Skin);
    highlight->SetColor(equipped && equipped->ID == item->ID ? ActivityUtility::UNACTIVE : ActivityUtility::ACTIVE);
  }
}

void BuyUpgradeButton::OnClick() {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory || !item) return;
  UpgradesContainer* list = FindEvenInactive<UpgradesContainer>(engine());
  const int price = inventory->GetPrice(*item);
  if (inventory->HasInventory(*item) && PrestigePoints(engine()) >= price) {
    // The points and the machine are one save step.
    SaveStep step;
    inventory->SpendPrestigePoints(static_cast<float>(price));
    engine::Log::Message("1");
    inventory->UnlockItem(*item);
    OnClicked.Invoke();
    // The 3D tank and other permanent-upgrade listeners follow every
    // machine bought, whichever list sold it.
    if (MessageCenter* hub = MessageCenter::Instance()) hub->OnPermanentUpgrade.Invoke();
    if (list) list->Refresh();
  }
  // Also reached when the purchase was refused, so clicking a machine already owned still
  // refreshes the list.
  if (inventory->IsUnlocked(*item) && list) list->Refresh();
}

}  // namespace cubedig
