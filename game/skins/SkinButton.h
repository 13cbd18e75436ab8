#pragma once
// The SKINS tab of the shop row: opens the skin list in the place of the
// upgrade widgets and, pressed again, closes it. Its badge ("something can
// be bought") is off while skins come from missions.

#include "game/economy/ShopButton.h"

namespace cubedig {

class SkinButton : public ShopButton {
 public:
  void OnCLick() override;
  void SwitchNotification(bool itemAvailable) override;
};

}  // namespace cubedig
