/*
 * Builds discs as z-aligned cylinders of fixed depth, whose radius follows the larger of the x and
 * y scales.
 */
#include "engine/physics/CircleCollider2D.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
constexpr float kPlanarHalfDepth = 50.0f;  // as BoxCollider2D
}  // namespace

CircleCollider2D::CircleCollider2D(float radius, const Vec2& offset) : radius_(radius) {
  if (!(radius >= 0.0f)) throw std::invalid_argument("CircleCollider2D: radius must not be negative");
  SetCenter(Vec3(offset, 0.0f));
}

void CircleCollider2D::SetRadius(float r) {
  if (!(r >= 0.0f)) throw std::invalid_argument("CircleCollider2D: radius must not be negative");
  radius_ = r;
  ShapeChanged();
}

btCollisionShape* CircleCollider2D::CreateShape(const Vec3& scale) const {
  // A disc stays round under uneven scale: radius 0.5 at (1, 3) gives 1.5. The floor avoids a zero
  // radius.
  float r = std::max(radius_ * std::max(scale.x, scale.y), 1e-4f);
  return new btCylinderShapeZ(btVector3(r, r, kPlanarHalfDepth));
}

}  // namespace engine
