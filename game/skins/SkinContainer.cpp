/*
 * Keeps the shop's skin entries, the tab's badge and the tank in step with what the player buys.
 * Start fills the entries and hooks each button's OnClicked; a purchase then runs OnClicked here,
 * which refreshes entries and badge and updates the oil display. Fill ends by hiding the list, so
 * it starts closed.
 */
#include "game/skins/SkinContainer.h"

#include "engine/core/Listen.h"
#include "game/economy/EconomyFind.h"
#include "game/economy/ShopButtonGroup.h"
#include "game/excavator/Oil.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/Balances.h"
#include "game/inventory/InventoryManager.h"
#include "game/run/RunState.h"
#include "game/skins/SkinBuyButton.h"

namespace cubedig {

void SkinContainer::Start() {
  BaseContainer::Start();
  Fill();
  for (auto& b : buyButtons)
    if (b) b->HideActiveIcon();
  ShowActiveIcon(activeBtn);
}

void SkinContainer::SetNotification(bool on) {
  if (ShopButtonGroup* group = ShopButtonGroup::Instance(); group && group->SkinButton)
    group->SkinButton->SwitchNotification(on);
}

// Skins are paid with prestige points: the badge compares their price with
// that balance (the money balance would light it for every skin).
bool SkinContainer::AnyAffordable() const {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory) return false;
  const int points = Balances::WholePrestigePoints();
  for (const auto& b : buyButtons) {
    const auto* entry = dynamic_cast<const SkinBuyButton*>(b.Get());
    if (!entry || !entry->item) continue;
    // HasInventory means still for sale here, not owned. A price equal to the balance counts: 5
    // points light the badge for a skin costing 5.
    if (inventory->HasInventory(*entry->item) && !entry->LockedByMission() && inventory->GetPrice(*entry->item) <= points)
      return true;
  }
  return false;
}

void SkinContainer::FillEntries() {
  for (size_t i = 0; i < buyButtons.size(); ++i) {
    BuyButton* b = buyButtons[i].Get();
    if (!b) continue;
    // With 6 items and 8 buttons the last two are switched off; items beyond the last button get
    // no entry.
    const bool has = i < DisplayItems.size() && DisplayItems[i];
    b->gameObject().SetActive(has);
    if (has) b->Fill(DisplayItems[i], true, false);
  }
}

void SkinContainer::Fill() {
  if (content) content->gameObject().SetActive(true);
  if (backBtn) backBtn->gameObject().SetActive(true);
  if (eshopBtn) eshopBtn->gameObject().SetActive(true);
  SetNotification(false);
  FillEntries();
  for (auto& b : buyButtons) {
    if (!b) continue;
    // Fill may run again: dropping the old subscription first keeps one per button, so a purchase
    // refreshes once.
    b->OnClicked.UnsubscribeOwner(this);
    b->OnClicked.Subscribe([this] { OnClicked(); }, this);
  }
  if (!Preloader::ShopConfig.ShopMissions) SetNotification(AnyAffordable());
  // Set only once the group is found, so a later Fill tries again but never listens twice.
  if (!listening_) {
    if (ShopButtonGroup* group = FindEvenInactive<ShopButtonGroup>(engine())) {
      listening_ = true;
      engine::Listen(group->HideSkinList, *this, [this] { Hide(); });
    }
  }
  Hide();
}

void SkinContainer::Refresh() {
  SetNotification(false);
  FillEntries();
  SetNotification(AnyAffordable());
  // Keeps the selection on a shown entry: with 5 active buttons, index 7 becomes 4; with none it
  // becomes 0.
  if (activeBtn >= NumOfActiveBtns()) SetActiveBtn(NumOfActiveBtns() > 0 ? NumOfActiveBtns() - 1 : 0);
}

void SkinContainer::OnClicked() {
  Refresh();
  // A skin's fuel bonus changes the tank.
  if (Oil* oil = RunState::Of(*this).currentOilUI.Get()) oil->UpdateValues();
}

}  // namespace cubedig
