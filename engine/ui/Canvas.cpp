/*
 * Ties a root canvas to the UiSystem while it is enabled and fits its rectangle to the screen.
 * Awake makes sure of the RectTransform that later calls use, OnEnable registers and does a first
 * fit, and FitToScreen uses the scale from ScaleFor to turn pixels into interface units.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  if (!isRootCanvas()) return;
  UiSystem& ui = UiSystem::Of(engine());
  order_ = ui.NextCanvasOrder();
  ui.Register(*this);
  registered_ = true;
  FitToScreen(ui.layoutWidth(), ui.layoutHeight());
}

void Canvas::OnDisable() {
  // Tests the flag rather than isRootCanvas(), as the parents may have changed since OnEnable
  // registered this canvas.
  if (!registered_) return;
  UiSystem::Of(engine()).Unregister(*this);
  registered_ = false;
}

bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

RectTransform& Canvas::rectTransform() const { return *GetComponent<RectTransform>(); }

void Canvas::FitToScreen(int width, int height) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || width <= 0 || height <= 0) return;
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFor(width, height) : 1.0f;
  // Written as a negation so that NaN also falls back to 1; the size below is divided by this.
  if (!(scaleFactor_ > 0.0f)) scaleFactor_ = 1.0f;
  // A 3840x2160 screen at scale 2 gives a 1920x1080 rectangle, which the local scale below
  // enlarges to the full pixels again.
  Vec2 size(static_cast<float>(width) / scaleFactor_, static_cast<float>(height) / scaleFactor_);
  if (rt->anchorMin() != Vec2(0.5f) || rt->anchorMax() != Vec2(0.5f)) rt->SetAnchors(Vec2(0.5f), Vec2(0.5f));
  if (rt->pivot() != Vec2(0.5f)) rt->SetPivot(Vec2(0.5f));
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  Transform& t = transform();
  // With the pivot in the middle, half the screen size puts the lower left corner at the origin.
  Vec3 pos(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0.0f);
  if (t.parent() == nullptr) {
    if (t.localPosition() != pos) t.SetLocalPosition(pos);
  } else if (t.position() != pos) {
    t.SetPosition(pos);
  }
  Vec3 s(scaleFactor_, scaleFactor_, scaleFactor_);
  if (t.localScale() != s) t.SetLocalScale(s);
  if (t.localRotation() != Rotation::Identity()) t.SetLocalRotation(Rotation::Identity());
}

float CanvasScaler::ScaleFor(int width, int height) const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1.0f;
  float sx = static_cast<float>(width) / referenceResolution.x;
  float sy = static_cast<float>(height) / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      float m = Mathf::Clamp01(matchWidthOrHeight);
      // Blends exponents: factors 2 and 1 at m = 0.5 give 2^0.5, about 1.41, while 2 and 0.5 give
      // 1.
      return std::exp2(Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), m));
    }
  }
}

}  // namespace engine
