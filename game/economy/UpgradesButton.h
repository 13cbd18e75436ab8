#pragma once
// The machine tab: opens the machine list, and a second press closes it and
// brings the upgrade widgets back.

#include "game/economy/ShopButton.h"

namespace cubedig {

class UpgradesButton : public ShopButton {
 public:
  void OnCLick() override;
};

}  // namespace cubedig
