#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

SphereCollider::SphereCollider(float radius, const Vec3& center) : radius_(radius) {
  if (!(radius >= 0.0f)) throw std::invalid_argument("SphereCollider: radius must not be negative");
  SetCenter(center);
}

void SphereCollider::SetRadius(float r) {
  if (!(r >= 0.0f)) throw std::invalid_argument("SphereCollider: radius must not be negative");
  radius_ = r;
  ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(const Vec3& scale) const {
  return new btSphereShape(std::max(radius_ * std::max({scale.x, scale.y, scale.z}), 1e-4f));
}

}  // namespace engine
