#pragma once
// Small layout operations on interface rectangles: one edge at a time, a
// pivot moved without moving the rectangle, anchor presets, and scrolling a
// scroll view so that a point or an item comes to its middle.

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace cubedig {

enum class AnchorPresets {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottonCenter = 7,
  BottomRight = 8,
  BottomStretch = 9,
  VertStretchLeft = 10,
  VertStretchRight = 11,
  VertStretchCenter = 12,
  HorStretchTop = 13,
  HorStretchMiddle = 14,
  HorStretchBottom = 15,
  StretchAll = 16,
};

namespace RectTransformExtension {

// Edge offsets from the anchors; right and top are insets (positive inwards).
void SetLeft(engine::RectTransform& rt, float left);
void SetRight(engine::RectTransform& rt, float right);
void SetTop(engine::RectTransform& rt, float top);
void SetBottom(engine::RectTransform& rt, float bottom);
// Changes the pivot and keeps the rectangle where it is on screen.
void SetPivot(engine::RectTransform& rt, engine::Vec2 pivot);
// The same, worked out in the parent's space from the rectangle's own size,
// scale and rotation (no world corners needed).
void SetPivot2(engine::RectTransform& rt, engine::Vec2 pivot);
// The anchors of a preset, and the anchored position set to the offsets.
void SetAnchor(engine::RectTransform& rt, AnchorPresets allign, float offsetX = 0.0f, float offsetY = 0.0f);
// Scrolls so that `point` of the content (content units from its lower left
// corner) comes to the middle of the view, on each scrollable axis where
// the content is larger than the view.
void FocusAtPoint(engine::ScrollRect& scrollView, engine::Vec2 point);
void FocusOnItem(engine::ScrollRect& scrollView, engine::RectTransform& item);

}  // namespace RectTransformExtension

}  // namespace cubedig
