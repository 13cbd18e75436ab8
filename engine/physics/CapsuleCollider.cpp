/*
 * Turns a radius, a whole height and an axis into a Bullet capsule. The radius and height setters
 * reject bad values before storing, and a registered collider is rebuilt after a change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, CapsuleAxis axis, const Vec3& center)
    : radius_(radius), height_(height), axis_(axis) {
  if (!(radius >= 0.0f) || !(height >= 0.0f))
    throw std::invalid_argument("CapsuleCollider: radius and height must not be negative");
  SetCenter(center);
}

void CapsuleCollider::SetRadius(float r) {
  if (!(r >= 0.0f)) throw std::invalid_argument("CapsuleCollider: radius must not be negative");
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (!(h >= 0.0f)) throw std::invalid_argument("CapsuleCollider: height must not be negative");
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis axis) {
  axis_ = axis;
  ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(const Vec3& scale) const {
  int a = static_cast<int>(axis_);
  // Wraps round to the two axes across the capsule: axis Y (1) picks scales 2 and 0.
  float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  float r = std::max(radius_ * across, 1e-4f);
  // Bullet wants the length between the cap centres. Radius 0.5 and height 2 along Y at scale (1,
  // 2, 3) give r = 1.5 and a cylinder of 4 - 3 = 1. A height below the diameter leaves a sphere.
  float cylinder = std::max(height_ * scale[a] - 2.0f * r, 0.0f);
  switch (axis_) {
    case CapsuleAxis::X: return new btCapsuleShapeX(r, cylinder);
    case CapsuleAxis::Z: return new btCapsuleShapeZ(r, cylinder);
    case CapsuleAxis::Y: break;
  }
  return new btCapsuleShape(r, cylinder);
}

}  // namespace engine
