#pragma once
// Keeps an interface element over a point of the 3D city (a badge over its
// building), whatever the window size.

#include "engine/core/Engine.h"

namespace cubedig {

class CityScreenAnchor : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vec3 worldOffset{0.0f};

  void LateUpdate() override;
  // Places the element now (the first frame must not show it at the origin).
  void Place();
};

}  // namespace cubedig
