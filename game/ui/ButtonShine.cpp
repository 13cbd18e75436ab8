/*
 * Sweeps a soft light band across a button, then hides it for a rest before the next trip. Build
 * creates a clipping child with the band inside and switches the shine on; Update then advances
 * one clock, from which BandPhase and Place derive the band's visibility and position.
 */
#include "game/ui/ButtonShine.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace cubedig {
namespace {

// A slanted white band, brightest in its middle.
std::shared_ptr<engine::Sprite> Band() {
  // Drawn on the first call and then shared by all shining buttons.
  static const std::shared_ptr<engine::Sprite> sprite = [] {
    const int w = 64, h = 128;
    auto t = std::make_shared<engine::Texture>(w, h, engine::Color::Clear());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // u is 0 on the band's centre line and reaches 1 or -1 at its edges, 19.2 pixels away. The
        // centre moves with the row: x = 32 at y = 64, but 9.6 at y = 0.
        const float u = (x - w / 2.0f - (y - h / 2.0f) * 0.35f) / (w * 0.3f);
        t->SetPixel(x, y, engine::Color(1, 1, 1, std::max(0.0f, 1.0f - u * u) * 0.6f));
      }
    t->SetName("Button shine");
    t->Apply();
    return engine::Sprite::FromTexture(std::move(t), "Button shine");
  }();
  return sprite;
}

}  // namespace

float ButtonShine::BandPhase() const {
  // With a sweep of 0.6 s, a clock of 0.3 gives 0.5. A zero sweep time returns here, before the
  // division.
  if (!on_ || clock_ >= sweepSeconds) return -1.0f;
  return clock_ / sweepSeconds;
}

void ButtonShine::Place() {
  engine::RectTransform* rect = band.Get();
  if (!rect) return;
  const float phase = BandPhase();
  rect->gameObject().SetActive(phase >= 0.0f);
  if (phase < 0.0f) return;
  // From just outside the left edge to just outside the right one.
  rect->SetAnchors({phase * 1.5f - 0.25f, 0.0f}, {phase * 1.5f - 0.25f, 1.0f});
}

void ButtonShine::Update() {
  if (!on_) return;
  clock_ += time().UnscaledDeltaTime();
  const float cycle = sweepSeconds + restSeconds;
  // Keeps the remainder so the rhythm does not drift: 2.5 s in a 2.4 s cycle becomes 0.1. A zero
  // cycle would make fmod return NaN.
  if (cycle > 0.0f) clock_ = std::fmod(clock_, cycle);
  Place();
}

void ButtonShine::SetShine(bool on) {
  on_ = on;
  clock_ = 0.0f;
  // Needed when switching off, since Update then returns early and would leave the band on screen.
  Place();
}

ButtonShine& ButtonShine::Build(engine::GameObject& button) {
  engine::Engine& e = button.engine();
  engine::GameObject& mask = e.CreateGameObject("ShineMask", &button.transform());
  auto& maskRect = mask.AddComponent<engine::RectTransform>();
  maskRect.SetAnchors({0, 0}, {1, 1});
  maskRect.SetSizeDelta({0, 0});
  mask.AddComponent<engine::RectMask>();
  engine::GameObject& bandGo = e.CreateGameObject("Shine", &mask.transform());
  auto& rect = bandGo.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({90, 0});
  auto& img = bandGo.AddComponent<engine::Image>();
  img.SetSprite(Band());
  img.raycastTarget = false;
  auto& shine = button.AddComponent<ButtonShine>();
  // Set before SetShine, whose call to Place does nothing without a band.
  shine.band = &rect;
  shine.SetShine(true);
  return shine;
}

}  // namespace cubedig
