/*
 * Publishes customOil as the run's current gauge when the component awakes.
 */
#include "game/excavator/OilUISwitcher.h"

#include "game/excavator/Oil.h"
#include "game/run/RunState.h"

namespace cubedig {

void OilUISwitcher::Awake() {
  RunState::Of(*this).currentOilUI = customOil;
}

}  // namespace cubedig
