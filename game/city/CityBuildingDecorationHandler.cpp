/*
 * Deactivates the object in Awake if its building is still locked, and lets the building's
 * OnUnlock event reactivate it.
 */
#include "game/city/CityBuildingDecorationHandler.h"

#include "engine/core/Listen.h"

namespace cubedig {

void CityBuildingDecorationHandler::Awake() {
  if (!Data || Data->Unlocked()) return;
  gameObject().SetActive(false);
  engine::Listen(Data->OnUnlock, *this, [this] { Show(); });
}

void CityBuildingDecorationHandler::Show() { gameObject().SetActive(true); }

}  // namespace cubedig
