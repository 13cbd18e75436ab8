/*
 * Shows the level's key bar for a short while after a pickup. The manager's event leads to
 * OnKeyCollected, which redraws the slots from the current key count and then restarts the timer
 * that hides the bar.
 */
#include "game/chest/KeyCanvas.h"

#include "engine/core/Listen.h"
#include "game/chest/ChestRoomKeysManager.h"

namespace cubedig {

void KeyCanvas::Awake() {
  if (engine::GameObject* r = root.Get()) r->SetActive(false);
}

void KeyCanvas::Start() {
  // The manager may wake after the bar; by the first frame it is there.
  // The subscription ends with the bar.
  if (ChestRoomKeysManager* keys = ChestRoomKeysManager::Instance()) {
    engine::Listen(keys->onKeyCollected, *this, [this] { OnKeyCollected(); });
  }
}

void KeyCanvas::Refresh() {
  const int held = ChestRoomKeysManager::KeysCount();
  // With 2 keys held and three slots, lit icons 0 and 1 are on and only dark icon 2 is. Both loops
  // compare with the same count, so a slot never shows both.
  for (size_t i = 0; i < enableKeys.size(); ++i)
    if (engine::GameObject* lit = enableKeys[i].Get()) lit->SetActive(static_cast<int>(i) < held);
  for (size_t i = 0; i < disabledKeys.size(); ++i)
    if (engine::GameObject* dark = disabledKeys[i].Get()) dark->SetActive(static_cast<int>(i) >= held);
}

void KeyCanvas::OnKeyCollected() {
  Refresh();
  // Without this, the timer of an earlier pickup would hide the bar too soon.
  StopCoroutine(showing_);
  showing_ = StartCoroutine(ShowFor());
}

engine::Routine KeyCanvas::ShowFor() {
  if (engine::GameObject* r = root.Get()) r->SetActive(true);
  co_await engine::Wait::Seconds(kShowSeconds);
  if (engine::GameObject* r = root.Get()) r->SetActive(false);
}

}  // namespace cubedig
