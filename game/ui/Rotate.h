#pragma once
// A spinner: turns its own object every frame by `eulerAngles` x `speed`
// degrees per second, about the object's own axes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace cubedig {

class Rotate : public engine::Component {
 public:
  engine::Vec3 eulerAngles{0.0f, 0.0f, 90.0f};
  float speed = 1.0f;

  void Update() override;
};

}  // namespace cubedig
