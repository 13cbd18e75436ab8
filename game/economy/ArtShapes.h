#pragma once
// Signed-distance shapes (negative inside) and "over" compositing for the
// icons and panels the game draws in code instead of shipping image files.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace cubedig::ArtShapes {

inline float Box(engine::Vec2 p, engine::Vec2 c, engine::Vec2 half, float r) {
  const float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

inline float Circle(engine::Vec2 p, engine::Vec2 c, float r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

inline float Segment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float r) {
  const float bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
  const float t = std::clamp((px * bx + py * by) / std::max(bx * bx + by * by, 1e-6f), 0.0f, 1.0f);
  return std::hypot(px - bx * t, py - by * t) - r;
}

// Convex or not, by even-odd crossing; distance approximated by the edges.
inline float Polygon(engine::Vec2 p, const std::vector<engine::Vec2>& v) {
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    d = std::min(d, Segment(p, v[j], v[i], 0.0f));
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

// `src` over `dst` at a coverage of 0..1 (straight alpha).
inline engine::Color Over(engine::Color dst, engine::Color src, float coverage) {
  const float a = src.a * std::clamp(coverage, 0.0f, 1.0f);
  const float outA = a + dst.a * (1.0f - a);
  if (outA <= 0.0f) return engine::Color::Clear();
  auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

}  // namespace cubedig::ArtShapes
