#pragma once
// One colour swatch. Every swatch announces its colour on one event shared
// by all of them; the canvas, the brush preview and the size bar listen.
// The event outlives every scene, so listeners subscribe with
// engine::Listen: a swatch clicked after its listeners' scene is gone
// reaches nobody.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace cubedig {

class ColorButton : public engine::Component {
 public:
  static engine::Event<engine::Color> OnColorButtonClicked;

  engine::Ref<engine::Image> m_ButtonImage;
  engine::Ref<engine::Image> m_ButtonShadowImage;
  engine::Ref<engine::Button> m_Button;

  void Init(engine::Color c);
  void OnClick();
};

}  // namespace cubedig
