#include "game/excavator/InputSwitch.h"

#include "game/excavator/MoveDirection.h"
#include "game/flow/GameManager.h"
#include "game/foundation/SingletonMB.h"

namespace cubedig {

void InputSwitch::Start() {
  if (DefaultJoystick) DefaultJoystick->gameObject().SetActive(false);
  if (NewJoystick) NewJoystick->gameObject().SetActive(false);
  if (auto* gm = SingletonMB<GameManager>::Instance()) gm->ReplaceControls(NewJoystick.Get(), false);
}

}  // namespace cubedig
