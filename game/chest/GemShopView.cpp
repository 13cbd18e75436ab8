/*
 * Shows and hides the gem panel and adds gems when its buy button is pressed. Show and Hide switch
 * the canvas group and keep the run state's windowActive flag in step, with shown_ recording
 * whether this panel raised it. Buying leaves the panel open, so each press adds another batch.
 */
#include "game/chest/GemShopView.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/UsefulExtensions.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Balances.h"
#include "game/excavator/InputController.h"
#include "game/run/RunState.h"
#include "game/ui/RewardedOffer.h"

namespace cubedig {

void GemShopView::Awake() {
  Hide();
  if (engine::GameObject* open = _openButton.Get()) open->SetActive(false);
  // The listeners hold a checked reference, so a click after the panel is gone does nothing.
  engine::Ref<GemShopView> self(this);
  if (engine::Button* b = buyButton.Get()) {
    b->onClick.AddListener([self] {
      if (self) self->BuyWithRV();
    });
    RewardedOffer::Lock(*b);
  }
  if (engine::Button* b = closeButton.Get())
    b->onClick.AddListener([self] {
      if (self) self->Hide();
    });
}

void GemShopView::Show() {
  if (engine::CanvasGroup* g = _canvas.Get()) UsefulExtensions::Show(*g);
  if (!shown_) RunState::Of(*this).windowActive = true;
  shown_ = true;
  openedFrame_ = time().FrameCount();
}

void GemShopView::Hide() {
  if (engine::CanvasGroup* g = _canvas.Get()) UsefulExtensions::Hide(*g);
  // Cleared only if this panel set it; the Hide call in Awake must not drop the flag while another
  // window is up.
  if (shown_) RunState::Of(*this).windowActive = false;
  shown_ = false;
}

void GemShopView::Update() {
  // The press that opened the panel must not also close it.
  if (!shown_ || openedFrame_ == time().FrameCount()) return;
  if (InputController* input = InputController::Instance(); input && input->Back()) Hide();
}

bool GemShopView::IsShown() const {
  const engine::CanvasGroup* g = _canvas.Get();
  // Reads the canvas group itself, so without a canvas this is false even after Show.
  return g && g->blocksRaycasts;
}

void GemShopView::BuyWithRV() {
  // The balance is written directly only when no inventory manager exists; the gems are added once
  // either way.
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->AddGems(kGemsPerOffer);
  else Balances::AddGems(scene(), kGemsPerOffer);
}

}  // namespace cubedig
