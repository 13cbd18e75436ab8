#pragma once
// A disc for the planar coin bodies (see BoxCollider2D).

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider2D : public Collider {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius, const Vec2& offset = Vec2(0.0f));
  float radius() const { return radius_; }
  void SetRadius(float r);
  bool isPlanar() const override { return true; }
  btCollisionShape* CreateShape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
