#pragma once
// The game's single access to device input: player 0's numbered actions.

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/foundation/Singlet.h"

namespace cubedig {

class InputController : public Singlet<InputController> {
 public:
  void AwakeSpecific() override;
  void OnDestroy() override;

  float Horizontal() const;
  float Vertical() const;
  engine::Vec3 MoveVector() const;
  bool Action() const;
  bool Back() const;
  bool Left() const;
  bool LeftPressed() const;
  bool Right() const;
  bool RightPressed() const;
  bool Up() const;
  bool UpPressed() const;
  bool Down() const;
  bool DownPressed() const;
  bool Y() const;
  bool X() const;
  bool RTrigger() const;
  bool LTrigger() const;
  bool Plus() const;

  // The input service's player 0, or null in a world without input.
  engine::InputSystem* player() const;

 private:
  bool Down(int action) const;
  bool Held(int action) const;
  float Axis(int action) const;
  void ControllerDisconnected(const engine::ControllerInfo&) {}
  engine::EventToken disconnectToken_ = 0;
  engine::InputSystem* subscribedTo_ = nullptr;
};

}  // namespace cubedig
