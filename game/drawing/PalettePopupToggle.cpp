/*
 * Flips the popup from its own active flag, so no separate open state can drift from it.
 */
#include "game/drawing/PalettePopupToggle.h"

#include "engine/core/GameObject.h"

namespace cubedig {

void PalettePopupToggle::OnToggle() {
  if (palettePopup) palettePopup->SetActive(!palettePopup->activeSelf());
}

}  // namespace cubedig
