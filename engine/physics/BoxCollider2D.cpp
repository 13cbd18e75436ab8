/*
 * Builds planar boxes as 3D boxes of fixed depth, so z scale has no effect and size and offset
 * matter only in x and y.
 */
#include "engine/physics/BoxCollider2D.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Deep enough that planar colliders at any z of one scene overlap.
constexpr float kPlanarHalfDepth = 50.0f;
}  // namespace

BoxCollider2D::BoxCollider2D(const Vec2& size, const Vec2& offset) : size_(size) {
  if (!(size.x >= 0.0f && size.y >= 0.0f)) throw std::invalid_argument("BoxCollider2D: size must not be negative");
  SetCenter(Vec3(offset, 0.0f));
}

void BoxCollider2D::SetSize(const Vec2& s) {
  // NaN fails the test too, and throwing before the store keeps the old size.
  if (!(s.x >= 0.0f && s.y >= 0.0f)) throw std::invalid_argument("BoxCollider2D: size must not be negative");
  size_ = s;
  ShapeChanged();
}

btCollisionShape* BoxCollider2D::CreateShape(const Vec3& scale) const {
  float hx = std::max(size_.x * scale.x * 0.5f, 1e-4f), hy = std::max(size_.y * scale.y * 0.5f, 1e-4f);
  auto* shape = new btBoxShape(btVector3(hx, hy, kPlanarHalfDepth));
  // Only the x-y half extents limit the margin: 0.1 by 0.5 gives 0.02.
  shape->setMargin(std::min(0.04f, 0.2f * std::min(hx, hy)));
  return shape;
}

}  // namespace engine
