/*
 * Turns a controller button into a press of an on-screen button, on the frame it goes down.
 */
#include "game/ui/PadShortcut.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

namespace cubedig {

bool PadShortcut::Usable() const {
  const engine::Button* b = button.Get();
  if (!b || !b->gameObject().activeInHierarchy() || !b->enabled() || !b->IsInteractable()) return false;
  return !(blocked && blocked());
}

void PadShortcut::Update() {
  const engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
  // Usable is asked last, so from here `blocked` runs only on a frame with a press.
  if (!input || action < 0 || !input->GetButtonDown(action) || !Usable()) return;
  button->Press();
}

}  // namespace cubedig
