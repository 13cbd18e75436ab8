#pragma once
// The row of colour swatches: the default palette at first, any bought
// palette when its button is tapped. Also the hub that tells every palette
// offer that one was bought, so the others can re-check what they cost.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/drawing/PaletteScriptable.h"

namespace cubedig {

class ColorButton;

class PreSetColorController : public engine::Component {
 public:
  // The swatch template; its root must carry a ColorButton.
  engine::Prefab colorButtonPrefab;
  std::vector<engine::Color> currentPalette;
  PaletteRef defaultPalette;
  std::vector<engine::Ref<ColorButton>> m_ColorButtons;
  engine::Event<bool> OnPalettePurchased;

  void Start() override;
  void SetPalette(const std::vector<engine::Color>& colors);
  void ResetPalette();
  void OnPalettePurchasedEvent(bool withRV);
};

}  // namespace cubedig
