/*
 * Decides by its own state: from Hidden the base class handles the press before the list opens,
 * and from another state the tab goes back to Hidden and the list gives way to the widgets.
 */
#include "game/economy/UpgradesButton.h"

#include "game/economy/EconomyFind.h"
#include "game/economy/IncrementalContainer.h"
#include "game/economy/UpgradesContainer.h"

namespace cubedig {

void UpgradesButton::OnCLick() {
  if (CurrentState == ShopButtonState::Hidden) {
    ShopButton::OnCLick();
    if (UpgradesContainer* list = FindEvenInactive<UpgradesContainer>(engine())) list->Show();
    return;
  }
  SwitchState(ShopButtonState::Hidden);
  if (UpgradesContainer* list = FindEvenInactive<UpgradesContainer>(engine())) list->Hide();
  if (IncrementalContainer* widgets = FindEvenInactive<IncrementalContainer>(engine())) widgets->Show();
}

}  // namespace cubedig
