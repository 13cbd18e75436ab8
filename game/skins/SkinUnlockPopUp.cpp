#include "game/skins/SkinUnlockPopUp.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/excavator/InputController.h"
#include "game/inventory/InventoryManager.h"
#include "game/localization/Localization.h"
#include "game/localization/Translator.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/skins/SkinMissionController.h"

namespace cubedig {

void SkinUnlockPopUp::Awake() {
  if (closeBtn) {
    engine::Ref<SkinUnlockPopUp> self(this);
    closeBtn->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  }
}

bool SkinUnlockPopUp::IsShowing() const { return gameObject().activeSelf(); }

void SkinUnlockPopUp::Show(const Item& item) {
  if (icon) icon->SetSprite(item.Icon);
  if (nameTxt) {
    if (const std::string key = "Item_" + item.ID; Localization::KeyExist(key)) Translator::Show(*nameTxt, key);
    else Translator::ShowPlain(*nameTxt, item.Name);
  }
  RunState& run = RunState::Of(*this);
  if (!ownsWindow_) {
    previousWindow_ = run.windowActive;
    ownsWindow_ = true;
  }
  run.windowActive = true;
  gameObject().SetActive(true);
  RunEvents::Of(*this).hapticRequested.Invoke(HapticType::Win);
}

void SkinUnlockPopUp::Hide() {
  gameObject().SetActive(false);
  if (ownsWindow_) {
    RunState::Of(*this).windowActive = previousWindow_;
    ownsWindow_ = false;
  }
  // The next skin unlocked together with this one.
  if (!SkinMissionController::PendingUnlocks().empty()) ShowUnlockedSkin();
}

bool SkinUnlockPopUp::ShowUnlockedSkin() {
  // The one showing now hands over to the next when it closes.
  if (IsShowing()) return !SkinMissionController::PendingUnlocks().empty();
  InventoryManager* inventory = InventoryManager::Instance();
  for (std::string id = SkinMissionController::TakeUnlockedItem(); !id.empty();
       id = SkinMissionController::TakeUnlockedItem()) {
    Item* item = inventory ? inventory->GetItem(id) : nullptr;
    if (!item) continue;
    Show(*item);
    inventory->SelectItem(item);
    return true;
  }
  return false;
}

// Closed after every Update of the frame: the press that closes it must not
// also reach the menu that gets the input back.
void SkinUnlockPopUp::LateUpdate() {
  InputController* input = InputController::Instance();
  if (input && (input->Action() || input->Back())) Hide();
}

}  // namespace cubedig
