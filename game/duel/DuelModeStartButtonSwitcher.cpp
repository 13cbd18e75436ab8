/*
 * Chooses between two objects whenever the component is enabled: DuelButton when the config switch
 * is on and the saved level is above 0, NormalButton otherwise, with an unsaved level read as 0.
 */
#include "game/duel/DuelModeStartButtonSwitcher.h"

#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/level/SaveKeys.h"

namespace cubedig {

bool DuelModeStartButtonSwitcher::DuelReachable() {
  return Preloader::DuelFightModeConfig.IsEnabled && PlatformPrefs::GetInt(LevelKeys::Level, 0) > 0;
}

void DuelModeStartButtonSwitcher::OnEnable() {
  const bool duel = DuelReachable();
  if (DuelButton) DuelButton->SetActive(duel);
  if (NormalButton) NormalButton->SetActive(!duel);
}

}  // namespace cubedig
