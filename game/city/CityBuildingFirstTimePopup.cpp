/*
 * Opens the welcome at Start unless the save says it was closed before; closing it records that
 * and redraws the buildings.
 */
#include "game/city/CityBuildingFirstTimePopup.h"

#include "game/city/CityBuildingManager.h"
#include "game/foundation/PlatformPrefs.h"

namespace cubedig {

bool CityBuildingFirstTimePopup::HasBeenShown() { return PlatformPrefs::GetInt(FIRST_DONE, 0) == 1; }
void CityBuildingFirstTimePopup::SetHasBeenShown(bool shown) { PlatformPrefs::SetInt(FIRST_DONE, shown ? 1 : 0); }

void CityBuildingFirstTimePopup::Start() {
  if (Root) Root->SetActive(!HasBeenShown());
}

void CityBuildingFirstTimePopup::Hide() {
  // Must be saved before the manager's Refresh, since each locked building asks HasBeenShown while
  // redrawing.
  SetHasBeenShown(true);
  if (Root) Root->SetActive(false);
  // The badges of buildings further ahead may show now.
  if (CityBuildingManager* m = CityBuildingManager::Instance()) m->Refresh();
}

}  // namespace cubedig
