/*
 * Turns controller input into presses of the menu's on-screen buttons, and shows or hides those
 * buttons in groups. The manager's start and end events flip one flag, and Update ignores the
 * controller while that flag is set or a window is open.
 */
#include "game/flow/UIManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/excavator/InputController.h"
#include "game/flow/GameManager.h"

namespace cubedig {

void UIManager::Start() {
  if (GameManager* gm = GameManager::Instance()) {
    manager_ = gm;
    startToken_ = gm->OnGameStart.Subscribe([this] { gameOn = true; }, this);
    endToken_ = gm->OnGameEnd.Subscribe([this] { gameOn = false; }, this);
  }
}

void UIManager::OnDestroySpecific() {
  if (auto* gm = static_cast<GameManager*>(manager_.Get())) {
    gm->OnGameStart.Unsubscribe(startToken_);
    gm->OnGameEnd.Unsubscribe(endToken_);
  }
}

void UIManager::PressIfUsable(engine::Button* b) {
  // A controller press must not reach a button the pointer could not use, so it has to be visible
  // in the hierarchy, enabled and interactable. Null is accepted.
  if (b && b->gameObject().activeInHierarchy() && b->enabled() && b->IsInteractable()) b->Press();
}

void UIManager::Update() {
  GameManager* gm = GameManager::Instance();
  if ((gm && gm->AnyWindowActive()) || gameOn) return;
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

// Takes the right group along: the fuel indicator, skins and upgrades go first, then play and
// prestige. ShowLeftBtns brings back the same set.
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
  // Only the alpha changes; the objects stay active.
  if (AllUI) AllUI->SetAlpha(0.0f);
}

}  // namespace cubedig
