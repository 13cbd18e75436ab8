/*
 * Wires the button on the same object to GameManager's duel loading; the manager is looked up at
 * each click, and without one the click does nothing.
 */
#include "game/duel/DuelModeStartButton.h"

#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"

namespace cubedig {

void DuelModeStartButton::Awake() {
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.AddListener([] {
      if (GameManager* gm = GameManager::Instance()) gm->LoadIntoDuel();
    });
}

}  // namespace cubedig
