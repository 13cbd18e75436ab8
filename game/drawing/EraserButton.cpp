/*
 * Passes a click on to the linked canvas's reset; without a canvas the click does nothing.
 */
#include "game/drawing/EraserButton.h"

#include "game/drawing/DrawingCanvas.h"

namespace cubedig {

void EraserButton::OnButtonClicked() {
  if (canvas) canvas->ResetCanvas();
}

}  // namespace cubedig
