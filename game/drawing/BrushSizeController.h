#pragma once
// The brush-size slider: 0..1 gives a pen of 5 to 25 pixels. Its fill bar
// takes the colour of the pen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace cubedig {

class DrawingCanvas;

class BrushSizeController : public engine::Component {
 public:
  // Shared by every slider, like the colour event: listeners use engine::Listen.
  static engine::Event<float> OnValueChangedEvent;

  engine::Ref<engine::Image> m_FillBar;
  engine::Ref<DrawingCanvas> canvas;

  static int PenWidthFor(float x);

  void Awake() override;
  void OnValueChanged(float x);
};

}  // namespace cubedig
