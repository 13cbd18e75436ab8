/*
 * Scrolls a content rectangle inside a view by changing the content's anchored position. Drag and
 * wheel events and the inertia in LateUpdate go through MoveContent, which applies the axis
 * switches, the clamping and the change event. Positions are compared in the view's local space,
 * where content corners are converted from world space. A drag leaves its velocity behind for
 * LateUpdate to run down after release.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

UiRect ScrollRect::viewBounds() {
  RectTransform* v = View();
  return v ? v->rect() : UiRect{};
}

UiRect ScrollRect::contentBounds() {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  if (!v || !c) return {};
  auto corners = c->GetWorldCorners();
  // Starts inside out so that the first corner sets both limits; the result is an upright box even
  // if the content is rotated.
  Vec2 mn(1e30f), mx(-1e30f);
  for (const auto& w : corners) {
    Vec2 l;
    if (!RectUtility::ScreenPointToLocalPoint(*v, {w.x, w.y}, l)) return {};
    mn = glm::min(mn, l);
    mx = glm::max(mx, l);
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// Gives the shift that closes any gap between content and view. For a view from 0 to 100, content
// from 20 to 320 needs -20. Content that fits is pinned to the left and top edges, where top is
// yMax because y points up.
Vec2 ScrollRect::ClampOffset() {
  UiRect c = contentBounds(), v = viewBounds();
  Vec2 off(0.0f);
  if (c.width > v.width) {
    if (c.xMin() > v.xMin()) off.x = v.xMin() - c.xMin();
    else if (c.xMax() < v.xMax()) off.x = v.xMax() - c.xMax();
  } else {
    off.x = v.xMin() - c.xMin();
  }
  if (c.height > v.height) {
    if (c.yMin() > v.yMin()) off.y = v.yMin() - c.yMin();
    else if (c.yMax() < v.yMax()) off.y = v.yMax() - c.yMax();
  } else {
    off.y = v.yMax() - c.yMax();
  }
  return off;
}

void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Vec2 before = c->anchoredPosition();
  c->SetAnchoredPosition(before + delta);
  if (movementType == ScrollMovement::Clamped) {
    Vec2 off = ClampOffset();
    if (!horizontal) off.x = 0;
    if (!vertical) off.y = 0;
    if (off != Vec2(0.0f)) c->SetAnchoredPosition(c->anchoredPosition() + off);
  }
  // Compares after clamping, so pushing against an edge does not raise the event.
  if (c->anchoredPosition() != before) onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() {
  UiRect c = contentBounds(), v = viewBounds();
  Vec2 n(0.0f);
  // 0 aligns the left edges and 1 the right. With a view of 100 starting at 0 and content of 300
  // starting at -50, this is 50 / 200 = 0.25. An axis whose content fits reports 0.
  if (c.width > v.width) n.x = Mathf::Clamp01((v.xMin() - c.xMin()) / (c.width - v.width));
  if (c.height > v.height) n.y = Mathf::Clamp01((v.yMin() - c.yMin()) / (c.height - v.height));
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  UiRect c = contentBounds(), v = viewBounds();
  Vec2 delta(0.0f);
  // The inverse of normalizedPosition: 0.25 with 200 units of hidden width puts the content's left
  // edge at -50.
  if (c.width > v.width) delta.x = (v.xMin() - Mathf::Clamp01(n.x) * (c.width - v.width)) - c.xMin();
  if (c.height > v.height) delta.y = (v.yMin() - Mathf::Clamp01(n.y) * (c.height - v.height)) - c.yMin();
  RectTransform* ct = content.Get();
  if (!ct || delta == Vec2(0.0f)) return;
  ct->SetAnchoredPosition(ct->anchoredPosition() + delta);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* v = View();
  if (!v || !content) return;
  // From where the press began, so the drag threshold is not lost.
  if (!RectUtility::ScreenPointToLocalPoint(*v, e.pressPosition, dragStartPointer_)) return;
  dragStartContent_ = content->anchoredPosition();
  dragging_ = true;
  velocity = Vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* v = View();
  if (!dragging_ || !v || !content) return;
  Vec2 local;
  if (!RectUtility::ScreenPointToLocalPoint(*v, e.position, local)) return;
  // Measured from the start of the drag rather than from the last event, so movement lost to
  // clamping does not build up as an offset from the pointer.
  Vec2 want = dragStartContent_ + (local - dragStartPointer_);
  MoveContent(want - content->anchoredPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
  Vec2 d = e.scrollDelta;
  // The wheel turned away from the user shows what is above.
  d.y = -d.y;
  if (vertical && !horizontal) {
    // A view that scrolls one way takes the stronger wheel axis, so a vertical wheel can also
    // drive a horizontal list.
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.y = 0;
  }
  velocity = Vec2(0.0f);
  MoveContent(d * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = time().UnscaledDeltaTime();
  Vec2 pos = c->anchoredPosition();
  if (dragging_) {
    // Blends towards the content's measured speed, with weight 0.2 for a 0.02 s frame and 1 from
    // 0.1 s up. Holding still before release therefore fades the glide.
    if (haveLast_ && dt > 0) velocity = glm::mix(velocity, (pos - lastContent_) / dt, std::min(1.0f, dt * 10.0f));
  } else if (inertia && dt > 0 && glm::length(velocity) > 1.0f) {
    // Raising the rate to the frame time makes the slowdown independent of frame rate: a rate of
    // 0.1 leaves a tenth of the speed after one second.
    velocity *= std::pow(decelerationRate, dt);
    MoveContent(velocity * dt);
    // Content that could not move has reached its limit, so the glide ends.
    if (c->anchoredPosition() == pos) velocity = Vec2(0.0f);
  } else {
    velocity = Vec2(0.0f);
  }
  // Stored on idle frames too, so a new drag does not measure speed from an old position.
  lastContent_ = c->anchoredPosition();
  haveLast_ = true;
}

}  // namespace engine
