#include "game/skins/SkinButton.h"

#include "game/economy/EconomyFind.h"
#include "game/economy/ShopButtonGroup.h"
#include "game/foundation/Preloader.h"
#include "game/skins/SkinContainer.h"

namespace cubedig {

void SkinButton::OnCLick() {
  if (CurrentState == ShopButtonState::Hidden) {
    ShopButton::OnCLick();
    // The tab group turns the tab back when the scene has no skin list.
    if (CurrentState == ShopButtonState::Showing)
      if (SkinContainer* list = FindEvenInactive<SkinContainer>(engine())) list->Show();
    return;
  }
  // Closing through the group gives the menu's buttons back as well, as
  // the list's own close button does.
  if (ShopButtonGroup* group = FindEvenInactive<ShopButtonGroup>(engine())) {
    group->HideSkins();
    return;
  }
  SwitchState(ShopButtonState::Hidden);
  if (SkinContainer* list = FindEvenInactive<SkinContainer>(engine())) list->Hide();
}

void SkinButton::SwitchNotification(bool itemAvailable) {
  if (Preloader::ShopConfig.ShopMissions) return;
  ShopButton::SwitchNotification(itemAvailable);
}

}  // namespace cubedig
