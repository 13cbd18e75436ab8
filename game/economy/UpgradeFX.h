#pragma once
// A short effect on the excavator when the owned count of its machine
// changes (bought, or taken away by a reset), with a small vibration. The
// first refresh after the scene starts only records the count.

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"

namespace cubedig {

class UpgradeFX : public engine::Component {
 public:
  int lastUpgradeLevel = -1;
  ItemRef upgradeItem;
  engine::Ref<engine::GameObject> FX;

  void Start() override;
  void OnDestroy() override;

  void RefreshFX();
  void DeactivateFX();

 private:
  engine::Ref<engine::Component> inventory_;
};

}  // namespace cubedig
