/*
 * Hides whichever of the two joysticks are set, then announces the new one as the chosen controls
 * regardless.
 */
#include "game/excavator/InputSwitch.h"

#include "game/run/MoveDirection.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void InputSwitch::Start() {
  if (DefaultJoystick) DefaultJoystick->gameObject().SetActive(false);
  if (NewJoystick) NewJoystick->gameObject().SetActive(false);
  RunEvents::Of(*this).controlsChosen.Invoke(NewJoystick.Get(), false);
}

}  // namespace cubedig
