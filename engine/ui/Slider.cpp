/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. Changes to
 * the value go through Set, which limits it, stores it, redraws and then notifies. FollowPointer
 * turns a press or drag into a fraction along the track and reaches Set through
 * SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
}

void Slider::Set(float v, bool notify) {
  // The ends may come in either order: a minimum of 10 and a maximum of 0 still clamp to 0..10.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  // NaN is unequal even to itself, so a stored one would count as a change when set again.
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  return Mathf::Approximately(min_, max_) ? 0.0f : Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(min_, max_, n)); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int a = vertical ? 1 : 0;
  if (RectTransform* f = fillRect.Get()) {
    Vec2 mn(0.0f), mx(1.0f);
    // At n = 0.25 the fill spans anchors 0 to 0.25, or 0.75 to 1 when reversed.
    if (reverse) mn[a] = 1.0f - n;
    else mx[a] = n;
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.Get()) {
    Vec2 mn(0.0f), mx(1.0f);
    mn[a] = mx[a] = reverse ? 1.0f - n : n;
    h->SetAnchors(mn, mx);
  }
}

void Slider::FollowPointer(const PointerEventData& e) {
  RectTransform* area = nullptr;
  // Anchors are fractions of the parent's rectangle, so the pointer is measured in that same
  // rectangle; another one would set the handle apart from the pointer.
  if (fillRect) area = fillRect->parentRect();
  if (!area && handleRect) area = handleRect->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!RectUtility::ScreenPointToLocalPoint(*area, e.position, local)) return;
  UiRect r = area->rect();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float len = vertical ? r.height : r.width;
  if (len <= 0) return;
  float n = vertical ? (local.y - r.yMin()) / len : (local.x - r.xMin()) / len;
  n = Mathf::Clamp01(n);
  SetNormalizedValue(reverse ? 1.0f - n : n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e);
}

}  // namespace engine
