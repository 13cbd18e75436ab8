/*
 * Shows one item as a list entry and carries out its purchase. Fill takes price, owned count and
 * equipped skin from InventoryManager and writes them into the labels; it follows no balance by
 * itself, so it has to be called again after a change. OnClick and WatchRV take the price from a
 * balance inside a SaveStep and then go through PaidFor, which unlocks the item and tells the
 * listeners.
 */
#include "game/economy/BuyButton.h"

#include <cmath>

#include "game/inventory/InventoryManager.h"
#include "game/inventory/Balances.h"
#include "game/run/MessageCenter.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/TextExtension.h"
#include "game/localization/Localization.h"
#include "game/localization/Translator.h"
#include "game/inventory/SaveKeys.h"
#include "game/foundation/SteamSaveable.h"

namespace cubedig {

namespace {

bool IsSkin(const Item& it) { return it.ItemType == ItemType::Skin; }

void SetShown(engine::Label* label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}

}  // namespace

void BuyButton::Awake() {
  if (!button) button = GetComponent<engine::Button>();
}

int BuyButton::PrestigePoints(engine::Engine&) { return Balances::WholePrestigePoints(); }

// Gems replace money only for items that are not skins, and only while the multiplier is exactly
// 0. Fill, OnClick and WatchRV all ask here, so the label and the charge agree on the currency.
bool BuyButton::PaysWithGems() const {
  const cubedig::Item* it = item.get();
  return it && !IsSkin(*it) && Preloader::WallGemsConfig.IsEnabled &&
         Preloader::WallGemsConfig.GemsValueMultiplier == 0.0f;
}

int BuyButton::CurrentPrice() const {
  InventoryManager* inventory = InventoryManager::Instance();
  return inventory && item ? inventory->GetPrice(*item) : 0;
}

void BuyButton::Fill(const ItemRef& newItem, bool useCurrency, bool /*showLevel*/) {
  // The item is stored before the null check: filling with null empties the entry for OnClick but
  // leaves the old texts and icon in place.
  item = newItem;
  const cubedig::Item* it = item.get();
  InventoryManager* inventory = InventoryManager::Instance();
  if (!it || !inventory) return;

  // Turned off first because an entry can be filled again; of the three price forms below, only
  // the plain number turns it back on.
  if (prestigeIcon) prestigeIcon->SetActive(false);
  const bool videoSkin = Preloader::SkinsByRV.IsEnabled && IsSkin(*it);
  const bool gems = PaysWithGems();
  const int price = inventory->GetPrice(*it);

  if (costText) {
    if (gems) {
      costText->SetText(std::to_string(price) + " <sprite index= 0>");
    } else if (videoSkin) {
      // Two videos watched out of an RvPrice of 5 read as "2/5" followed by the sprite tag.
      const int watched = PlatformPrefs::GetInt(it->ID + InventoryKeys::RvCountSuffix, 0);
      costText->SetText(std::to_string(watched) + "/" + std::to_string(it->RvPrice) + " <sprite index= 1>");
    } else {
      TextExtension::SetNumberTextMeshUGUI(*costText, price, false);
      if (prestigeIcon) prestigeIcon->SetActive(true);
    }
  }

  if (titleTxt) {
    // The catalogue's name is the English one; the sheet has the others.
    if (const std::string nameKey = "Item_" + it->ID; Localization::KeyExist(nameKey))
      Translator::Show(*titleTxt, nameKey);
    else
      Translator::ShowPlain(*titleTxt, it->Name);
  }
  if (icon) icon->SetSprite(it->Icon);

  // This concerns the owned count, not the balance: it is false once Max is reached and for items
  // unlocked by default.
  const bool canBuy = inventory->HasInventory(*it);
  if (costText) {
    // BuyUpgradeButton::Fill reads this colour back to choose its highlight. With 4 points, a
    // price of 5 gives tooExpensiveColor and a price of 4 normalColor. A skin that can no longer
    // be bought keeps the colour it had.
    const int points = PrestigePoints(engine());
    if (!IsSkin(*it))
      costText->SetColor(points < price ? tooExpensiveColor : normalColor);
    else if (canBuy)
      costText->SetColor(points < it->PriceAt(0) ? tooExpensiveColor : normalColor);
  }

  // Must come before the !canBuy block, which hides the price again when nothing is left to buy.
  SetShown(costText.Get(), useCurrency || videoSkin);

  if (Preloader::ShopConfig.ShopMissions && !videoSkin && IsSkin(*it) && button)
    button->SetInteractable(!canBuy);

  SetShown(maxPurchaseText.Get(), false);
  if (!canBuy) {
    if (maxPurchaseText) {
      if (!IsSkin(*it)) {
        Translator::Show(*maxPurchaseText, "Generic_Max");
      } else {
        // Not a pure read: when the saved ID matches no skin, CurrentlySelected equips the default
        // one and raises OnSkinChanged.
        const cubedig::Item* equipped = inventory->CurrentlySelected(ItemType::Skin);
        Translator::Show(*maxPurchaseText, equipped && equipped->ID == it->ID ? "Shop_Selected" : "Shop_Owned");
      }
    }
    SetShown(maxPurchaseText.Get(), true);
    SetShown(costText.Get(), false);
    if (prestigeIcon) prestigeIcon->SetActive(false);
  }

  if (IsSkin(*it) && Preloader::ShopConfig.SkinWithUniqueIncrement) {
    // Replaces the selected or owned text set above. The label's visibility is untouched, so it is
    // seen only when the skin can no longer be bought.
    if (maxPurchaseText) Translator::Show(*maxPurchaseText, "Generic_Unlocked");
    struct Bonus {
      engine::Label* label;
      int percent;
    };
    for (const Bonus& b : {Bonus{power.Get(), it->PowerPercent}, Bonus{size.Get(), it->SizePercent},
                           Bonus{fuel.Get(), it->FuelPercent}}) {
      if (!b.label) continue;
      b.label->SetText("+" + std::to_string(b.percent) + "%");
      // A percentage of 0 still writes "+0%" but leaves the label's parent object as it was.
      if (b.percent > 0)
        if (engine::Transform* parent = b.label->transform().parent()) parent->gameObject().SetActive(true);
    }
  }
}

void BuyButton::OnClick() {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory || !item || !inventory->HasInventory(*item)) return;
  // Read before the unlock, because UnlockItem raises the count that GetPrice depends on.
  const int price = inventory->GetPrice(*item);
  // The price and the item are one save step.
  SaveStep step;
  if (PaysWithGems()) {
    if (inventory->CurrentGemsBalance() < price) return;
    inventory->SpendGems(price);
  } else {
    if (inventory->CurrentBalance() < static_cast<float>(price)) return;
    inventory->SpendMoney(static_cast<float>(price));
  }
  PaidFor();
}

// Charges a third of the price. Gems round up and money rounds down: a price of 100 costs 34 gems
// or 33 money.
void BuyButton::WatchRV() {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory || !item) return;
  const int price = inventory->GetPrice(*item);
  SaveStep step;
  if (PaysWithGems())
    inventory->SpendGems(static_cast<int>(std::ceil(static_cast<float>(price) / 3.0f)));
  else
    inventory->SpendMoney(static_cast<float>(price / 3));
  PaidFor();
}

// Dereferences item, so callers check it first. The unlock precedes both events so that listeners
// already read the new count.
void BuyButton::PaidFor() {
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->UnlockItem(*item);
  OnClicked.Invoke();
  if (MessageCenter* hub = MessageCenter::Instance()) hub->OnPermanentUpgrade.Invoke();
}

void BuyButton::ShowActiveIcon() {
  if (activeIcon) activeIcon->SetActive(true);
}

void BuyButton::HideActiveIcon() {
  if (activeIcon) activeIcon->SetActive(false);
}

}  // namespace cubedig
