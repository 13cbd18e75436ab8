#pragma once
// Chooses which of the scene's two joysticks steers the arm.

#include "engine/core/Engine.h"

namespace cubedig {

class MoveDirection;

class InputSwitch : public engine::Component {
 public:
  engine::Ref<MoveDirection> DefaultJoystick;
  engine::Ref<MoveDirection> NewJoystick;

  void Start() override;
};

}  // namespace cubedig
