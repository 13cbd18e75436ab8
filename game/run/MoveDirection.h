#pragma once
// A source of the arm's movement direction: each component in [-1, 1],
// zero at rest. The on-screen joystick and tap steering implement it; the
// arm driver, the fuel drain and the engine sound read it.

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"

namespace cubedig {

class MoveDirection : public engine::Component {
 public:
  virtual engine::Vec2 Direction() const = 0;
};

// The on-screen joystick as a movement source; sits on the joystick's
// object (or points at another one).
class JoystickMoveDirection final : public MoveDirection {
 public:
  engine::Ref<engine::Joystick> joystick;
  engine::Vec2 Direction() const override {
    if (engine::Joystick* j = joystick ? joystick.Get() : GetComponent<engine::Joystick>()) return j->Direction();
    return engine::Vec2(0.0f);
  }
};

}  // namespace cubedig
