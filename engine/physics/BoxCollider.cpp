/*
 * Holds a box's full size and builds Bullet shapes from it, solid or flat, on request. A size
 * change goes through ShapeChanged, which reaches a world only while the collider is registered.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBox2dShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
void Check(const Vec3& s) {
  // Negated so that NaN, which fails every comparison, is rejected too.
  if (!(s.x >= 0.0f && s.y >= 0.0f && s.z >= 0.0f))
    throw std::invalid_argument("BoxCollider: size must not be negative");
}
}  // namespace

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : size_(size) {
  Check(size);
  SetCenter(center);
}

void BoxCollider::SetSize(const Vec3& s) {
  Check(s);
  size_ = s;
  ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(const Vec3& scale) const {
  // Bullet takes half extents: size 2 at scale 3 gives 3. The floor keeps a zero size from making
  // a degenerate shape.
  Vec3 half = glm::max(size_ * scale * 0.5f, Vec3(1e-4f));
  auto* shape = new btBoxShape(btVector3(half.x, half.y, half.z));
  // Bullet's default margin rounds a small cube's corners off noticeably.
  shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
  return shape;
}

btCollisionShape* BoxCollider::CreatePlanarShape(const Vec3& scale) const {
  Vec3 half = glm::max(size_ * scale * 0.5f, Vec3(1e-4f));
  auto* shape = new btBox2dShape(btVector3(half.x, half.y, half.z));
  shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
  return shape;
}

}  // namespace engine
