/*
 * Declares a box collider with full edge lengths, one unit each by default, that offers a flat
 * shape besides the solid one.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0.0f));
  Vec3 size() const { return size_; }
  void SetSize(const Vec3& s);
  btCollisionShape* CreateShape(const Vec3& scale) const override;
  btCollisionShape* CreatePlanarShape(const Vec3& scale) const override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
