/*
 * Recolours one picture whenever Shop::OnChecked fires, by asking Shop whether the chosen upgrade
 * is locked.
 */
#include "game/economy/InteractiveButtonUpgradeAdapter.h"

#include "game/economy/ActivityUtility.h"
#include "game/economy/Shop.h"

namespace cubedig {

void InteractiveButtonUpgradeAdapter::Awake() { Shop::OnChecked.Subscribe([this] { OnChecked(); }, this); }

// The event belongs to the Shop class, not to this object, so a callback left behind would run on
// a destroyed component.
void InteractiveButtonUpgradeAdapter::OnDestroy() { Shop::OnChecked.UnsubscribeOwner(this); }

void InteractiveButtonUpgradeAdapter::OnChecked() {
  Shop* shop = Shop::Instance();
  if (!shop || !selector) return;
  // Stays true for a value outside the four cases, which dims the picture.
  bool locked = true;
  switch (upgrade) {
    case UpgradeType::Long: locked = shop->IsLengthLocked(); break;
    case UpgradeType::Oil: locked = shop->IsFuelLocked(); break;
    case UpgradeType::Power: locked = shop->IsPowerLocked(); break;
    case UpgradeType::Size: locked = shop->IsSizeLocked(); break;
  }
  selector->SetColor(locked ? ActivityUtility::UNACTIVE : ActivityUtility::ACTIVE);
}

}  // namespace cubedig
