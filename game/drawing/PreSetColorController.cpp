/*
 * Rebuilds the swatch row from a list of colours and relays purchases to the listening offers.
 * SetPalette retires the old swatches, then instantiates one per colour under this object and
 * keeps references to them for the next rebuild.
 */
#include "game/drawing/PreSetColorController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/drawing/ColorButton.h"

namespace cubedig {

void PreSetColorController::Start() { ResetPalette(); }

void PreSetColorController::SetPalette(const std::vector<engine::Color>& colors) {
  for (const engine::Ref<ColorButton>& b : m_ColorButtons)
    if (b) {
      // Out of the layout at once; the object itself goes at the end of the frame.
      b->gameObject().SetActive(false);
      engine().Destroy(&b->gameObject());
    }
  m_ColorButtons.clear();
  // Stored before the template check, so currentPalette holds the requested colours even when no
  // swatch can be built.
  currentPalette = colors;
  if (!colorButtonPrefab.build) {
    engine::Log::Error("PreSetColorController: no colour button template");
    return;
  }
  for (const engine::Color& c : colors) {
    engine::GameObject& go = engine().Instantiate(colorButtonPrefab, &transform());
    auto* button = go.GetComponent<ColorButton>();
    if (!button) {
      engine::Log::Error("PreSetColorController: the colour button template has no ColorButton");
      continue;
    }
    button->Init(c);
    m_ColorButtons.emplace_back(button);
  }
}

void PreSetColorController::ResetPalette() {
  // Without a default palette the row is left as it is.
  if (defaultPalette) SetPalette(defaultPalette->colors);
}

void PreSetColorController::OnPalettePurchasedEvent(bool withRV) { OnPalettePurchased.Invoke(withRV); }

}  // namespace cubedig
