#pragma once
// A source of a 2D movement direction, each component in [-1, 1] and zero
// at rest: the on-screen joystick, and anything else the game steers with.

#include "engine/core/Math.h"

namespace engine {

class MoveDirection {
 public:
  virtual ~MoveDirection() = default;
  virtual Vec2 Direction() const = 0;
};

}  // namespace engine
