/*
 * Keeps an idle counter that input resets to 0 and elapsed time drives to 1, at which point the
 * cursor is hidden.
 */
#include "game/shell/CursorController.h"

#include "engine/input/InputSystem.h"

namespace cubedig {

void CursorController::Start() { engine().screen().SetCursorLockState(engine::CursorLockMode::Confined); }

void CursorController::Wake() {
  normalizedTime = 0.0f;
  if (!engine().screen().cursorVisible()) engine().screen().SetCursorVisible(true);
}

void CursorController::Update() {
  if (const engine::InputSystem* input = engine().GetSystem<engine::InputSystem>()) {
    const engine::Vec2 position = input->pointerPositionBottomLeft();
    if (position != lastPosition) {
      lastPosition = position;
      Wake();
    }
    if (input->GetMouseButtonDown(0) || input->GetMouseButtonDown(1) || input->GetMouseButtonDown(2)) Wake();
  }
  // With hideTime 4, a frame of 0.5 s adds 0.125, so 8 such frames reach 1. A hideTime of 0 or
  // less skips the division and hides the cursor at once.
  if (normalizedTime < 1.0f && hideTime > 0.0f) normalizedTime += time().UnscaledDeltaTime() / hideTime;
  if ((normalizedTime >= 1.0f || hideTime <= 0.0f) && engine().screen().cursorVisible())
    engine().screen().SetCursorVisible(false);
}

}  // namespace cubedig
