/*
 * Passes presses on the panel to the tap steering, which reads the flags in its next physics step.
 */
#include "game/excavator/TapControlPanel.h"

#include "game/excavator/TapControl.h"

namespace cubedig {

TapControl* TapControlPanel::Target() const {
  return tapControl ? tapControl.Get() : engine().FindObjectOfType<TapControl>();
}

void TapControlPanel::OnPointerDown(const engine::PointerEventData&) {
  if (TapControl* t = Target()) {
    // Stays set after release; lifting or leaving clears only pressed, so steering continues
    // towards the last target.
    t->valid = true;
    t->pressed = true;
  }
}

void TapControlPanel::OnPointerUp(const engine::PointerEventData&) {
  if (TapControl* t = Target()) t->pressed = false;
}

void TapControlPanel::OnPointerExit(const engine::PointerEventData&) {
  if (TapControl* t = Target()) t->pressed = false;
}

}  // namespace cubedig
