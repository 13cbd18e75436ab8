/*
 * On time-out the completed event fires first, then the action between its own two events; the
 * object goes last.
 */
#include "game/foundation/DelayAction.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace cubedig {

void DelayAction::OnTimeOut() {
  finished_ = true;
  StopTicking();
  OnDelayCompleted.Invoke();
  OnActionStart.Invoke();
  if (action) action();
  OnActionCompleted.Invoke();
  engine().Destroy(&gameObject());
}

}  // namespace cubedig
