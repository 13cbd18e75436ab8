/*
 * Follows the run's start and end events to know whether a run is on, and outside a run turns
 * controller input into presses of the menu's buttons each frame. The show and hide methods switch
 * the buttons' whole objects, and the left pair takes the right pair along. A button hidden this
 * way also stops answering the controller. References that are not set are skipped.
 */
#include "game/economy/UIManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/excavator/InputController.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

void UIManager::Start() {
  RunEvents& run = RunEvents::Of(*this);
  engine::Listen(run.OnGameStart, *this, [this] { gameOn = true; });
  engine::Listen(run.OnGameEnd, *this, [this] { gameOn = false; });
}

void UIManager::PressIfUsable(engine::Button* b) {
  // A button under a switched-off parent fails activeInHierarchy even when its own object is on.
  if (b && b->gameObject().activeInHierarchy() && b->enabled() && b->IsInteractable()) b->Press();
}

void UIManager::Update() {
  // An open window or a run has the controller to itself, so the menu must not react behind it.
  if (RunState::Of(*this).windowActive || gameOn) return;
  InputController* input = InputController::Instance();
  if (!input) return;
  if (input->X()) PressIfUsable(playBtn.Get());
  if (input->Y()) PressIfUsable(prestigeBtn.Get());
  if (input->RTrigger()) PressIfUsable(skinsBtn.Get());
  if (input->LTrigger()) PressIfUsable(upgradesBtn.Get());
}

void UIManager::SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}

void UIManager::HideRightBtns() {
  SetShown(playBtn.Get(), false);
  SetShown(prestigeBtn.Get(), false);
}

void UIManager::ShowRightBtns() {
  SetShown(playBtn.Get(), true);
  SetShown(prestigeBtn.Get(), true);
}

void UIManager::HideLeftBtns() {
  if (FuelIndicator) FuelIndicator->SetActive(false);
  SetShown(skinsBtn.Get(), false);
  SetShown(upgradesBtn.Get(), false);
  HideRightBtns();
}

void UIManager::ShowLeftBtns() {
  if (FuelIndicator) FuelIndicator->SetActive(true);
  SetShown(skinsBtn.Get(), true);
  SetShown(upgradesBtn.Get(), true);
  ShowRightBtns();
}

void UIManager::ShowMainUI() {
  for (auto* go : {MainCanvas.Get(), MainMenuCanvas.Get(), ShopCanvas.Get()})
    if (go) go->SetActive(false);
}

void UIManager::HideMainUI() {
  for (auto* go : {MainCanvas.Get(), MainMenuCanvas.Get(), ShopCanvas.Get()})
    if (go) go->SetActive(true);
}

void UIManager::HideAllUI() {
  // Only the opacity changes; the objects stay active, unlike in the methods above.
  if (AllUI) AllUI->SetAlpha(0.0f);
}

}  // namespace cubedig
