#include "game/skins/SkinBuyButton.h"

#include "engine/core/Log.h"
#include "game/economy/ActivityUtility.h"
#include "game/economy/EconomyFind.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/InventoryManager.h"
#include "game/localization/Translator.h"
#include "game/skins/SkinContainer.h"
#include "game/skins/SkinMissionController.h"

namespace cubedig {

namespace {

const SkinMission* MissionOf(engine::Engine& e, const Item& item) {
  SkinMissionController* missions = FindEvenInactive<SkinMissionController>(e);
  return missions ? missions->GetMission(item) : nullptr;
}

void RefreshList(engine::Engine& e) {
  if (SkinContainer* list = FindEvenInactive<SkinContainer>(e)) list->Refresh();
}

}  // namespace

bool SkinBuyButton::LockedByMission() const {
  if (!item || !Preloader::ShopConfig.ShopMissions || Preloader::SkinsByRV.IsEnabled) return false;
  return MissionOf(const_cast<SkinBuyButton*>(this)->engine(), *item) != nullptr;
}

void SkinBuyButton::Fill(const ItemRef& newItem, bool useCurrency, bool showLevel) {
  // The bonus rows appear for the percentages a skin has; a row shown for
  // the last skin filled in must not stay.
  for (engine::Label* bonus : {fuel.Get(), power.Get(), size.Get()})
    if (bonus)
      if (engine::Transform* parent = bonus->transform().parent()) parent->gameObject().SetActive(false);
  BuyButton::Fill(newItem, useCurrency, showLevel);
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory || !item) return;
  const bool canBuy = inventory->HasInventory(*item);
  // An owned skin's price is gone; its colour must not dim the entry.
  if (!canBuy && costText) costText->SetColor(normalColor);

  // With the missions on, the base entry is usable only once owned; a skin
  // no mission unlocks would then never be had, so it stays for sale.
  const bool mission = LockedByMission();
  if (Preloader::ShopConfig.ShopMissions && button && !Preloader::SkinsByRV.IsEnabled) button->SetInteractable(!canBuy || !mission);
  if (missionTxt) {
    const bool showMission = mission && canBuy;
    missionTxt->gameObject().SetActive(showMission);
    if (showMission) {
      Translator::ShowPlain(*missionTxt, MissionOf(engine(), *item)->GetStatus());
      if (costText) costText->gameObject().SetActive(false);
      if (prestigeIcon) prestigeIcon->SetActive(false);
    }
  }

  const cubedig::Item* worn = inventory->CurrentlySelected(ItemType::Skin);
  const bool isWorn = worn && worn->ID == item->ID;
  // With the bonus switch the entry's word is "Unlocked" for every owned
  // skin: the worn one says so on its own badge.
  if (ownedTxt) ownedTxt->SetActive(isWorn && Preloader::ShopConfig.SkinWithUniqueIncrement);

  engine::Image* highlight = activeIcon ? activeIcon->GetComponent<engine::Image>() : nullptr;
  if (!highlight) return;
  if (costText && costText->color() == tooExpensiveColor && canBuy) {
    highlight->SetColor(ActivityUtility::UNACTIVE);
  } else if (canBuy) {
    highlight->SetColor(mission ? ActivityUtility::UNACTIVE : ActivityUtility::ACTIVE);
  } else {
    highlight->SetColor(isWorn ? ActivityUtility::UNACTIVE : ActivityUtility::ACTIVE);
  }
}

void SkinBuyButton::OnClick() {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory || !item) return;
  const int price = item->PriceAt(0);
  if (Preloader::SkinsByRV.IsEnabled && inventory->HasInventory(*item)) {
    // Skins come from videos: a tap is one video watched (offers in this
    // game grant their reward at once), the skin unlocked at its count.
    inventory->RvForUnlockItemShown(*item);
    if (inventory->RvCountToUnlockItem(*item) <= 0) {
      inventory->UnlockItem(*item);
      OnClicked.Invoke();
    }
    RefreshList(engine());
  } else if (inventory->HasInventory(*item) && !LockedByMission() && PrestigePoints(engine()) >= price) {
    // The controller presses entries directly: a mission's skin is refused
    // here as its greyed-out button refuses the pointer.
    inventory->SpendPrestigePoints(static_cast<float>(price));
    inventory->UnlockItem(*item);
    OnClicked.Invoke();
    RefreshList(engine());
  } else {
    engine::Log::Message(kNotEnoughPoints);
  }
  if (inventory->IsUnlocked(*item)) {
    inventory->SelectItem(item.get());
    RefreshList(engine());
  }
}

}  // namespace cubedig
