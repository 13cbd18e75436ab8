#pragma once
// Colliders of the planar coin bodies only meet each other, never the 3D
// colliders, and ignore depth: two of them at different z still touch, as
// flat physics does.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider2D : public Collider {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(const Vec2& size, const Vec2& offset = Vec2(0.0f));
  Vec2 size() const { return size_; }
  void SetSize(const Vec2& s);
  bool isPlanar() const override { return true; }
  btCollisionShape* CreateShape(const Vec3& scale) const override;

 private:
  Vec2 size_{1.0f};
};

}  // namespace engine
