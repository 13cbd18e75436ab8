/*
 * Offers the boosted start while the menu is enabled. If the configuration allows it, a routine
 * keeps the button shown until the menu is disabled, and a click marks the run as boosted before
 * starting it.
 */
#include "game/flow/MenuView.h"

#include "game/flow/GameManager.h"
#include "game/foundation/Preloader.h"

namespace cubedig {

void MenuView::OnEnable() {
  if (BoostRV) BoostRV->SetActive(false);
  if (Preloader::ABTestConfig.RVStartBoost) {
    routine_ = StartCoroutine(ShowBoost());
    running_ = true;
  }
}

void MenuView::OnDisable() {
  if (running_) StopCoroutine(routine_);
  running_ = false;
}

engine::Routine MenuView::ShowBoost() {
  for (;;) {
    co_await engine::Wait::Seconds(0.5f);
    if (BoostRV) BoostRV->SetActive(true);
  }
}

void MenuView::OnClick_BoostGame() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The boost is granted directly; there is no video to watch first.
  gm->state().BoostLevel = true;
  gm->StartGame();
}

}  // namespace cubedig
