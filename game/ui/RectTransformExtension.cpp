/*
 * Edits a rectangle's offsets, pivot and anchors in place, and turns a content point into a scroll
 * position. Both pivot functions change the pivot and then add the resulting displacement to the
 * anchored position, one by measuring a corner, the other by calculation. FocusOnItem finds an
 * item's centre in content space and leaves the scrolling to FocusAtPoint.
 */
#include "game/ui/RectTransformExtension.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace cubedig::RectTransformExtension {

using engine::Vec2;
using engine::Vec3;

void SetLeft(engine::RectTransform& rt, float left) { rt.SetOffsetMin({left, rt.offsetMin().y}); }
void SetRight(engine::RectTransform& rt, float right) { rt.SetOffsetMax({-right, rt.offsetMax().y}); }
void SetTop(engine::RectTransform& rt, float top) { rt.SetOffsetMax({rt.offsetMax().x, -top}); }
void SetBottom(engine::RectTransform& rt, float bottom) { rt.SetOffsetMin({rt.offsetMin().x, bottom}); }

void SetPivot(engine::RectTransform& rt, Vec2 pivot) {
  // The same corner is read on both sides of SetPivot, so the difference is the jump to undo.
  const Vec3 before = rt.GetWorldCorners()[0];
  rt.SetPivot(pivot);
  const Vec3 after = rt.GetWorldCorners()[0];
  engine::Transform* parent = rt.transform().parent();
  const Vec3 delta = parent ? parent->InverseTransformPoint(before) - parent->InverseTransformPoint(after) : before - after;
  rt.SetAnchoredPosition(rt.anchoredPosition() + Vec2(delta.x, delta.y));
}

void SetPivot2(engine::RectTransform& rt, Vec2 pivot) {
  const Vec2 size = rt.rect().size();
  // Needs the old pivot, so it comes before SetPivot. Width 200, pivot x from 0.5 to 1 and scale
  // 0.5 give a shift of 100 and, unrotated, a move of 50.
  const Vec2 shift = (pivot - rt.pivot()) * size;
  const Vec3 scale = rt.transform().localScale();
  const Vec3 moved = rt.transform().localRotation() * Vec3(shift.x * scale.x, shift.y * scale.y, 0.0f);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition(rt.anchoredPosition() + Vec2(moved.x, moved.y));
}

void SetAnchor(engine::RectTransform& rt, AnchorPresets allign, float offsetX, float offsetY) {
  struct Anchors {
    Vec2 min, max;
  };
  // The enum value is the row index, so the rows must keep the order of AnchorPresets.
  static const Anchors kPresets[] = {
      {{0, 1}, {0, 1}},         {{0.5f, 1}, {0.5f, 1}}, {{1, 1}, {1, 1}},      {{0, 0.5f}, {0, 0.5f}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{1, 0.5f}, {1, 0.5f}}, {{0, 0}, {0, 0}},      {{0.5f, 0}, {0.5f, 0}},
      {{1, 0}, {1, 0}},         {{0, 0}, {1, 0}},       {{0, 0}, {0, 1}},      {{1, 0}, {1, 1}},
      {{0.5f, 0}, {0.5f, 1}},   {{0, 1}, {1, 1}},       {{0, 0.5f}, {1, 0.5f}}, {{0, 0}, {1, 0}},
      {{0, 0}, {1, 1}},
  };
  const auto i = static_cast<size_t>(allign);
  if (i >= std::size(kPresets)) return;
  rt.SetAnchors(kPresets[i].min, kPresets[i].max);
  rt.SetAnchoredPosition({offsetX, offsetY});
}

void FocusAtPoint(engine::ScrollRect& scrollView, Vec2 point) {
  engine::RectTransform* content = scrollView.content.Get();
  if (!content) return;
  const Vec3 scale = content->transform().localScale();
  const Vec2 contentSize = content->rect().size() * Vec2(scale.x, scale.y);
  const Vec2 viewSize = scrollView.viewBounds().size();
  const Vec2 p = point * Vec2(scale.x, scale.y);
  Vec2 normalized = scrollView.normalizedPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const bool scrolls = axis == 0 ? scrollView.horizontal : scrollView.vertical;
    // A skipped axis keeps its present position, and the divisor below stays above zero.
    if (!scrolls || contentSize[axis] <= viewSize[axis]) continue;
    // Content 1000, view 400 and point 500 give (500 - 200) / 600 = 0.5. Point 100 gives a
    // negative value, clamped to 0, so a point near an edge stays off the middle.
    normalized[axis] = std::clamp((p[axis] - viewSize[axis] * 0.5f) / (contentSize[axis] - viewSize[axis]), 0.0f, 1.0f);
  }
  scrollView.SetNormalizedPosition(normalized);
}

void FocusOnItem(engine::ScrollRect& scrollView, engine::RectTransform& item) {
  engine::RectTransform* content = scrollView.content.Get();
  if (!content) return;
  const auto corners = item.GetWorldCorners();
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  const Vec3 local = content->transform().InverseTransformPoint(centre);
  // FocusAtPoint counts from the lower left corner, while `local` is relative to the content's own
  // origin.
  FocusAtPoint(scrollView, Vec2(local.x, local.y) - content->rect().min());
}

}  // namespace cubedig::RectTransformExtension
