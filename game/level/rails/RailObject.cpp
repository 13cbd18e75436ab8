/*
 * Destroys its own object on start unless Preloader::RailDigging is enabled; otherwise it does
 * nothing.
 */
#include "game/level/rails/RailObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Preloader.h"

namespace cubedig {

void RailObject::Start() {
  if (!Preloader::RailDigging.IsEnabled) engine().Destroy(&gameObject());
}

}  // namespace cubedig
