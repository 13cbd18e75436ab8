/*
 * Pairs each button with the machine at the same index in DisplayItems and lights the machine
 * tab's badge when one of them can be paid for. Start runs Fill, which makes the first pass,
 * connects the clicks and leaves the list hidden. Later refreshes and clicks go through FillAll,
 * which also decides which entries are visible and treats the drone's button apart from the rest.
 */
#include "game/economy/UpgradesContainer.h"

#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/economy/ShopButtonGroup.h"
#include "game/excavator/Upgrade.h"
#include "game/foundation/Preloader.h"

namespace cubedig {

void UpgradesContainer::Start() {
  BaseContainer::Start();
  Fill();
  ShowActiveIcon(activeBtn);
}

void UpgradesContainer::SetNotification(bool on) {
  if (ShopButtonGroup* group = ShopButtonGroup::Instance(); group && group->UpgradesButton)
    group->UpgradesButton->SwitchNotification(on);
}

// Machines are paid with prestige points, so the badge asks whether the
// prestige balance covers the price.
bool UpgradesContainer::Affordable(const Item& item) const {
  InventoryManager* inventory = InventoryManager::Instance();
  // A balance equal to the price is enough, and without an inventory nothing counts as affordable.
  return inventory && inventory->HasInventory(item) && BuyButton::PrestigePoints(engine()) >= inventory->GetPrice(item);
}

void UpgradesContainer::Fill() {
  SetNotification(false);
  if (content) content->gameObject().SetActive(true);
  if (backBtn) backBtn->gameObject().SetActive(true);
  bool notify = false;
  for (size_t i = 0; i < buyButtons.size() && i < DisplayItems.size(); ++i) {
    BuyButton* b = buyButtons[i].Get();
    if (!b || !DisplayItems[i]) continue;
    b->Fill(DisplayItems[i], true, false);
    notify = notify || Affordable(*DisplayItems[i]);
  }
  for (auto& b : buyButtons) {
    if (!b) continue;
    // Dropping the old subscription first keeps a repeated Fill from handling one click several
    // times.
    b->OnClicked.UnsubscribeOwner(this);
    b->OnClicked.Subscribe([this] { OnClicked(); }, this);
  }
  SetNotification(notify);
  Hide();
}

bool UpgradesContainer::FillAll() {
  bool notify = false;
  for (size_t i = 0; i < buyButtons.size(); ++i) {
    BuyButton* b = buyButtons[i].Get();
    if (!b) continue;
    // The last button is the drone's only when there are more buttons than items. With six buttons
    // and four items, index 4 is switched off below and index 5 is left to the drone block.
    const bool droneSlot = i + 1 == buyButtons.size() && i >= DisplayItems.size();
    if (droneSlot) continue;
    if (i >= DisplayItems.size() || !DisplayItems[i]) {
      b->gameObject().SetActive(false);
      continue;
    }
    const ItemRef& item = DisplayItems[i];
    // A machine this build does not offer keeps no entry in the list.
    if (item->ID == ItemCatalogue::MULTIPLESAWS && !Preloader::ShopConfig.MultipleSaw) {
      b->gameObject().SetActive(false);
      continue;
    }
    b->gameObject().SetActive(true);
    b->Fill(item, true, true);
    notify = notify || Affordable(*item);
  }
  if (!buyButtons.empty() && buyButtons.size() > DisplayItems.size()) {
    BuyButton* drone = buyButtons.back().Get();
    const bool offered = Preloader::ShopConfig.DrillingDrone && DroneItem;
    if (drone) drone->gameObject().SetActive(offered);
    if (drone && offered) {
      drone->Fill(DroneItem, true, true);
      // This comes after Fill so that the selected skin's drone icon has the last word.
      if (InventoryManager* inventory = InventoryManager::Instance())
        if (Item* skin = inventory->CurrentlySelected(ItemType::Skin); skin && skin->DroneIcon && drone->icon)
          drone->icon->SetSprite(skin->DroneIcon);
      notify = notify || Affordable(*DroneItem);
    }
  }
  return notify;
}

void UpgradesContainer::Refresh() {
  SetNotification(false);
  SetNotification(FillAll());
  // Entries may have been hidden, so a focus past the end moves to the last active one: focus 5
  // with five active entries becomes 4, and with none it becomes 0.
  if (activeBtn >= NumOfActiveBtns()) SetActiveBtn(NumOfActiveBtns() > 0 ? NumOfActiveBtns() - 1 : 0);
}

void UpgradesContainer::OnClicked() {
  // All entries are filled again, since a purchase can change the balance the others are measured
  // against.
  FillAll();
  // The tank machine changes the gauge's maximum.
  if (Upgrade* up = engine().FindObjectOfType<Upgrade>()) up->UpdateOil();
}

}  // namespace cubedig
