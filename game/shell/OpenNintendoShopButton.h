#pragma once
// The console store's button: there is no console store on this platform,
// so the button hides itself and its click does nothing.

#include "game/shell/BaseActionButton.h"

namespace cubedig {

class OpenNintendoShopButton : public BaseActionButton {
 public:
  void Start() override;
  void OnClickCallback() override {}
};

}  // namespace cubedig
