#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// `height` is the whole length including both caps; the radius scales with
// the larger of the two scale axes across the capsule.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y, const Vec3& center = Vec3(0.0f));
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  CapsuleAxis direction() const { return axis_; }
  void SetDirection(CapsuleAxis axis);
  btCollisionShape* CreateShape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis axis_ = CapsuleAxis::Y;
};

}  // namespace engine
