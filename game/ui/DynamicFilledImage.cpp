/*
 * Animates an image's fill amount through one tween sequence at a time. The SetFill overloads
 * differ only in duration, curve and callback; all of them go through Begin, which stops the
 * running sequence and builds the next.
 */
#include "game/ui/DynamicFilledImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace cubedig {

engine::Image* DynamicFilledImage::Target() {
  // Looked up on first use and then kept, so an image assigned by hand takes precedence.
  if (!image) image = GetComponent<engine::Image>();
  return image.Get();
}

float DynamicFilledImage::FillAmount() {
  engine::Image* img = Target();
  return img ? img->fillAmount() : 0.0f;
}

void DynamicFilledImage::SetFillAmount(float fill) {
  if (engine::Image* img = Target()) img->SetFillAmount(fill);
}

void DynamicFilledImage::KillFill() {
  fillSq.Kill();
  // Drops the handle to the killed sequence, leaving an empty one in its place.
  fillSq = engine::Sequence();
}

void DynamicFilledImage::Begin(float fill, float time, engine::Ease ease, std::function<void()> callback) {
  engine::Image* img = Target();
  // Without an image nothing starts, and the callback is never called.
  if (!img) return;
  // Two live sequences would both write the fill amount, so the old one goes first.
  KillFill();
  // A negative duration would run the clock backwards: it is an instant fill.
  time = std::max(0.0f, time);
  fillSq = engine::Tweens::NewSequence(engine());
  fillSq.SetLink(*this);
  fillSq.Append(engine::Tweens::Fill(*img, fill, time).SetEase(ease));
  if (callback) fillSq.OnComplete(std::move(callback));
}

void DynamicFilledImage::SetFill(float fill) { Begin(fill, 1.0f, engine::Ease::OutQuad, nullptr); }
void DynamicFilledImage::SetFill(float fill, bool) { Begin(fill, 1.0f, engine::Ease::InCubic, nullptr); }
void DynamicFilledImage::SetFill(float fill, std::function<void()> callback) {
  // The duration grows with the target, not the distance: filling to 0.5 takes 1.5 s even from
  // 0.4.
  Begin(fill, fill + 1.0f, engine::Ease::OutQuad, std::move(callback));
}
void DynamicFilledImage::SetFill(float fill, float time) { Begin(fill, time, engine::Ease::InCubic, nullptr); }
void DynamicFilledImage::SetFill(float fill, float time, bool) { Begin(fill, time, engine::Ease::Linear, nullptr); }
void DynamicFilledImage::SetFill(float fill, float time, std::function<void()> callback) {
  Begin(fill, time, engine::Ease::Linear, std::move(callback));
}

// Stops the sequence so that it does not go on after this component is gone.
void DynamicFilledImage::OnDestroy() { KillFill(); }

}  // namespace cubedig
