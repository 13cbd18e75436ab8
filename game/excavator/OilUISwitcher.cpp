#include "game/excavator/OilUISwitcher.h"

#include "game/excavator/Oil.h"
#include "game/flow/GameManager.h"

namespace cubedig {

void OilUISwitcher::Awake() {
  if (GameManager* gm = GameManager::Instance()) gm->currentOilUI = customOil;
}

}  // namespace cubedig
