/*
 * Translates named controls into numbered actions of the engine's input system. Every query asks
 * for the system afresh through player() and reads it at once, so no button state is stored here.
 * Without an input system buttons read false and axes read 0. Plain button names report the press
 * itself, while the names ending in Pressed stay true for as long as the button is held.
 */
#include "game/excavator/InputController.h"

namespace cubedig {

namespace A = engine::InputAction;

engine::InputSystem* InputController::player() const { return engine().GetSystem<engine::InputSystem>(); }

void InputController::AwakeSpecific() {
  if (engine::InputSystem* input = player()) {
    // The token and the system are kept together, because OnDestroy needs both to unsubscribe.
    disconnectToken_ = input->controllerDisconnected.Subscribe(
        [this](const engine::ControllerInfo& info) { ControllerDisconnected(info); }, this);
    subscribedTo_ = input;
  }
}

void InputController::OnDestroy() {
  // The input system outlives every component of its engine.
  if (subscribedTo_) subscribedTo_->controllerDisconnected.Unsubscribe(disconnectToken_);
  subscribedTo_ = nullptr;
}

bool InputController::Down(int action) const {
  engine::InputSystem* input = player();
  return input && input->GetButtonDown(action);
}
bool InputController::Held(int action) const {
  engine::InputSystem* input = player();
  return input && input->GetButton(action);
}
float InputController::Axis(int action) const {
  engine::InputSystem* input = player();
  return input ? input->GetAxis(action) : 0.0f;
}

float InputController::Horizontal() const { return Axis(A::Horizontal); }
float InputController::Vertical() const { return Axis(A::Vertical); }
engine::Vec3 InputController::MoveVector() const { return {Axis(A::Horizontal), Axis(A::Vertical), 0.0f}; }
bool InputController::Action() const { return Down(A::Action); }
bool InputController::Back() const { return Down(A::Back); }
bool InputController::Left() const { return Down(A::Left); }
bool InputController::LeftPressed() const { return Held(A::Left); }
bool InputController::Right() const { return Down(A::Right); }
bool InputController::RightPressed() const { return Held(A::Right); }
bool InputController::Up() const { return Down(A::Up); }
bool InputController::UpPressed() const { return Held(A::Up); }
// The overload without an argument is the down direction; it calls the private Down(int) that the
// other press queries share.
bool InputController::Down() const { return Down(A::Down); }
bool InputController::DownPressed() const { return Held(A::Down); }
bool InputController::Y() const { return Down(A::Y); }
bool InputController::X() const { return Down(A::X); }
bool InputController::RTrigger() const { return Down(A::RTrigger); }
bool InputController::LTrigger() const { return Down(A::LTrigger); }
bool InputController::Plus() const { return Down(A::Plus); }

}  // namespace cubedig
