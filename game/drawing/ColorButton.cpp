/*
 * Init tints a swatch and hooks up its button; a click then broadcasts whatever colour the image
 * has at that moment, so the image itself stores the swatch's colour.
 */
#include "game/drawing/ColorButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace cubedig {

engine::Event<engine::Color> ColorButton::OnColorButtonClicked;

void ColorButton::Init(engine::Color c) {
  if (m_Button) {
    engine::Ref<ColorButton> self(this);
    m_Button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  }
  if (m_ButtonImage) m_ButtonImage->SetColor(c);
  if (m_ButtonShadowImage) m_ButtonShadowImage->SetColor(c);
}

void ColorButton::OnClick() {
  if (m_ButtonImage) OnColorButtonClicked.Invoke(m_ButtonImage->color());
}

}  // namespace cubedig
