#pragma once
// An axis-aligned rectangle in interface units, y up (the convention of
// every rectangle in the kit: a rectangle's local space has its pivot at
// the origin).

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
