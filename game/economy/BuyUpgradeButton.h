#pragma once
// A machine-list entry: bought with prestige points; its highlight dims
// while the machine cannot be bought.

#include "game/economy/BuyButton.h"

namespace cubedig {

class BuyUpgradeButton : public BuyButton {
 public:
  void Fill(const ItemRef& newItem, bool useCurrency, bool showLevel) override;
  void OnClick() override;
};

}  // namespace cubedig
