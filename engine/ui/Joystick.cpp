/*
 * Turns one pointer's position into a direction no longer than 1. A press claims pointer_, drags
 * with that id go through Follow, and lifting or disabling runs Release, which zeroes the input
 * and recentres the handle.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Joystick::Background() const {
  if (RectTransform* b = background.Get()) return b;
  return GetComponent<RectTransform>();
}

void Joystick::Follow(Vec2 screenPoint) {
  RectTransform* bg = Background();
  if (!bg) return;
  Vec2 local;
  if (!RectUtility::ScreenPointToLocalPoint(*bg, screenPoint, local)) return;
  UiRect r = bg->rect();
  Vec2 radius = r.size() * 0.5f;
  if (radius.x <= 0 || radius.y <= 0) return;
  // Measured in half-sizes of the background: 50 right of centre on a width of 200 gives 0.5.
  // Locked axes are zeroed before the length is taken, so they affect neither dead zone nor
  // clamping.
  Vec2 in = (local - r.center()) / radius;
  if (axes == JoystickAxes::Horizontal) in.y = 0;
  if (axes == JoystickAxes::Vertical) in.x = 0;
  float m = glm::length(in);
  if (m < deadZone) in = Vec2(0.0f);
  else if (m > 1.0f) in /= m;
  input_ = in;
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(in * radius * handleRange);
}

void Joystick::Release() {
  pointer_ = kNone;
  input_ = Vec2(0.0f);
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(Vec2(0.0f));
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  if (pointer_ != kNone && pointer_ != e.pointerId) return;
  pointer_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (e.pointerId == pointer_) Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId == pointer_) Release();
}

void Joystick::OnDisable() { Release(); }

}  // namespace engine
