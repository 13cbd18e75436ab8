/*
 * Records where an object has been and turns those points into a strip of triangles facing the
 * eye. LateUpdate feeds the object's position to Step, which ages, drops and adds points;
 * AppendRibbon later reads them without changing them. Points stay ordered oldest first, and the
 * ribbon's direction depends on that.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

void TrailRenderer::OnEnable() {
  RenderedComponent::OnEnable();
  // Shown again somewhere else: no streak from where it was hidden.
  Clear();
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::LateUpdate() {
  const Time& t = Component::time();
  Step(transform().position(), unscaledTime ? t.UnscaledDeltaTime() : t.DeltaTime());
}

void TrailRenderer::Step(const Vec3& head, float dt) {
  // Ageing comes before adding, so a new point starts at exactly 0. A negative dt counts as 0.
  for (Point& p : points_) p.age += std::max(0.0f, dt);
  const float life = std::max(0.0f, time);
  points_.erase(std::remove_if(points_.begin(), points_.end(), [life](const Point& p) { return p.age >= life; }),
                points_.end());
  // Old points still fade out when emission is off, because this check follows the removal.
  if (!emitting || life <= 0.0f) return;
  const float minStep = std::max(0.0f, minVertexDistance);
  // Distance is measured from the last stored point, so slow motion adds up: at 0.02 a step and a
  // minimum of 0.05, the third step stores a point.
  if (points_.empty() || Vector::Distance(points_.back().position, head) >= minStep) points_.push_back({head, 0.0f});
}

void TrailRenderer::AppendRibbon(const Vec3& eye, std::vector<ParticleVertex>& out) const {
  if (points_.size() < 2) return;
  // Keeps the division by life below defined when time is 0.
  const float life = std::max(1e-4f, time);
  struct Edge {
    Vec3 left, right;
    Color color;
  };
  std::vector<Edge> edges;
  edges.reserve(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) {
    const Vec3& p = points_[i].position;
    // The ribbon's direction here: toward the next point (the last one
    // looks back at the one before it).
    Vec3 along = i + 1 < points_.size() ? points_[i + 1].position - p : p - points_[i - 1].position;
    // Perpendicular to both the ribbon and the line to the eye, which turns the strip's flat side
    // to the viewer.
    const Vec3 side = Vector::Normalized(glm::cross(along, eye - p));
    // With age 0.1, life 0.4 and widths 0.6 to 0, f is 0.25, the width 0.45 and half of it 0.225.
    const float f = Mathf::Clamp01(points_[i].age / life);
    const float half = 0.5f * Mathf::LerpUnclamped(startWidth, endWidth, f);
    edges.push_back({p - side * half, p + side * half, Color::LerpUnclamped(startColor, endColor, f)});
  }
  out.reserve(out.size() + (edges.size() - 1) * 6);
  auto vtx = [&](const Vec3& q, float u, const Color& c) {
    out.push_back({q.x, q.y, q.z, u, 0.5f, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
  };
  // Neighbouring segments share an edge, so the strip has no gaps; three points give two segments
  // and 12 vertices.
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const Edge& a = edges[i];
    const Edge& b = edges[i + 1];
    vtx(a.left, 0, a.color);
    vtx(b.left, 0, b.color);
    vtx(b.right, 1, b.color);
    vtx(a.left, 0, a.color);
    vtx(b.right, 1, b.color);
    vtx(a.right, 1, a.color);
  }
}

}  // namespace engine
