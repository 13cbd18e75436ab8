/*
 * Turns the slider's value into a pen width for the canvas, then sends the same raw value to the
 * listeners.
 */
#include "game/drawing/BrushSizeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Listen.h"
#include "engine/ui/Image.h"
#include "game/drawing/ColorButton.h"
#include "game/drawing/DrawingCanvas.h"

namespace cubedig {

engine::Event<float> BrushSizeController::OnValueChangedEvent;

// NaN and infinities become 0 before the clamp. The cast drops the fraction: 0.33 gives 11.6, so a
// width of 11.
int BrushSizeController::PenWidthFor(float x) {
  if (!std::isfinite(x)) x = 0.0f;
  return static_cast<int>(5.0f + 20.0f * std::clamp(x, 0.0f, 1.0f));
}

void BrushSizeController::Awake() {
  engine::Listen(ColorButton::OnColorButtonClicked, *this, [this](engine::Color c) {
    if (m_FillBar) m_FillBar->SetColor(c);
  });
}

void BrushSizeController::OnValueChanged(float x) {
  if (canvas) canvas->SetPenWidth(PenWidthFor(x));
  OnValueChangedEvent.Invoke(x);
}

}  // namespace cubedig
