#include "game/economy/UpgradeFX.h"

#include "game/economy/InventoryManager.h"
#include "game/excavator/FuelSellHooks.h"
#include "game/flow/GameManager.h"

namespace cubedig {

void UpgradeFX::Start() {
  RefreshFX();
  if (GameManager* gm = SingletonMB<GameManager>::Instance()) {
    gm->OnGameStart.Subscribe([this] { DeactivateFX(); }, this);
    manager_ = gm;
  }
  if (InventoryManager* inventory = InventoryManager::Instance()) {
    inventory->OnItemPurchased.Subscribe([this] { RefreshFX(); }, this);
    inventory_ = inventory;
  }
}

void UpgradeFX::OnDestroy() {
  if (auto* gm = static_cast<GameManager*>(manager_.Get())) gm->OnGameStart.UnsubscribeOwner(this);
  if (auto* inventory = static_cast<InventoryManager*>(inventory_.Get())) inventory->OnItemPurchased.UnsubscribeOwner(this);
}

void UpgradeFX::RefreshFX() {
  const int n = InventoryManager::CountOf(upgradeItem.get());
  if (lastUpgradeLevel >= 0 && lastUpgradeLevel != n) {
    if (GameManager* gm = SingletonMB<GameManager>::Instance(); gm && FuelSellHooks::PlayHaptic)
      FuelSellHooks::PlayHaptic(*gm, FuelSellHooks::kHapticSmall);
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
