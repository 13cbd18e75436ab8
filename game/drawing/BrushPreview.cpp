/*
 * Resizes and recolours one image in answer to two shared events, the slider's value and a
 * swatch's colour.
 */
#include "game/drawing/BrushPreview.h"

#include "engine/core/Listen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/drawing/BrushSizeController.h"
#include "game/drawing/ColorButton.h"

namespace cubedig {

void BrushPreview::Awake() {
  engine::Listen(BrushSizeController::OnValueChangedEvent, *this, [this](float x) {
    if (!m_BrushPreview) return;
    // Maps 0..1 to a scale of 0.23 to 1, so the dot never shrinks to nothing: x = 0.5 gives 0.615.
    const float s = 0.23f + 0.77f * x;
    m_BrushPreview->transform().SetLocalScale({s, s, s});
  });
  engine::Listen(ColorButton::OnColorButtonClicked, *this, [this](engine::Color c) {
    if (m_BrushPreview) m_BrushPreview->SetColor(c);
  });
}

void BrushPreview::Start() {
  if (!m_BrushPreview) return;
  m_BrushPreview->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  m_BrushPreview->SetColor(engine::Color(1, 0, 0, 1));
}

}  // namespace cubedig
