#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vec3& center = Vec3(0.0f));
  float radius() const { return radius_; }
  void SetRadius(float r);
  btCollisionShape* CreateShape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
