#pragma once
// Exact overlap tests for trigger contacts and overlap queries. Cheaper than
// Bullet's general narrow phase for the few shapes colliders have, and free
// of contact manifolds that triggers do not need.

#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

// A collider's shape in world space: a box, or a capsule (a sphere being a
// capsule whose segment has no length).
struct WorldShape {
  enum class Type { Box, Capsule } type = Type::Box;
  btTransform pose;           // box centre and axes
  btVector3 half{0, 0, 0};    // box half extents
  btVector3 a{0, 0, 0}, b{0, 0, 0};  // capsule segment
  btScalar radius = 0;
};

// False for shapes this module never creates.
bool DescribeShape(const btCollisionObject& object, WorldShape& out);
bool Overlaps(const WorldShape& x, const WorldShape& y);

}  // namespace engine::physics_detail
