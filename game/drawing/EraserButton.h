#pragma once
// Wipes the whole drawing: there is no partial erase.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cubedig {

class DrawingCanvas;

class EraserButton : public engine::Component {
 public:
  engine::Ref<DrawingCanvas> canvas;
  void OnButtonClicked();
};

}  // namespace cubedig
