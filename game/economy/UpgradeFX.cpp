/*
 * Compares the owned count of the item with the count from the previous refresh whenever the
 * inventory reports a purchase, and plays the effect on a difference. A run's start switches the
 * effect off.
 */
#include "game/economy/UpgradeFX.h"

#include "game/inventory/InventoryManager.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void UpgradeFX::Start() {
  RefreshFX();
  engine::Listen(RunEvents::Of(*this).OnGameStart, *this, [this] { DeactivateFX(); });
  if (InventoryManager* inventory = InventoryManager::Instance()) {
    inventory->OnItemPurchased.Subscribe([this] { RefreshFX(); }, this);
    // Kept so that OnDestroy unsubscribes from the same inventory that was subscribed to here.
    inventory_ = inventory;
  }
}

void UpgradeFX::OnDestroy() {
  if (auto* inventory = static_cast<InventoryManager*>(inventory_.Get())) inventory->OnItemPurchased.UnsubscribeOwner(this);
}

void UpgradeFX::RefreshFX() {
  const int n = InventoryManager::CountOf(upgradeItem.get());
  // A negative level means no count was recorded yet; that case and an unchanged count both hide
  // the effect.
  if (lastUpgradeLevel >= 0 && lastUpgradeLevel != n) {
    RunEvents::Of(*this).hapticRequested.Invoke(HapticType::Small);
    // Off and on again restarts the effect from its beginning.
    if (FX) {
      FX->SetActive(false);
      FX->SetActive(true);
    }
  } else if (FX) {
    FX->SetActive(false);
  }
  lastUpgradeLevel = n;
}

void UpgradeFX::DeactivateFX() {
  if (FX) FX->SetActive(false);
}

}  // namespace cubedig
