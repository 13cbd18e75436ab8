#pragma once
// Opens and closes the palette popup.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cubedig {

class PalettePopupToggle : public engine::Component {
 public:
  engine::Ref<engine::GameObject> palettePopup;
  void OnToggle();
};

}  // namespace cubedig
