#include "game/city/CityBuilderButton.h"

#include "engine/core/Listen.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/level/SaveKeys.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void CityBuilderButton::Awake() {
  ShopButton::Awake();
  engine::Listen(RunEvents::Of(*this).OnGameEnd, *this, [this] { TryToShow(); });
}

void CityBuilderButton::Start() { TryToShow(); }

void CityBuilderButton::TryToShow() {
  gameObject().SetActive(PlatformPrefs::GetInt(LevelKeys::Level, 0) > 0 && Preloader::CityBuilderConfig.IsEnabled);
  RefreshNotif();
}

void CityBuilderButton::RefreshNotif() {
  // The saved state is read here, not at creation: the badge must follow
  // the collections made in the city since the scene was built.
  if (FirstBuildingData) FirstBuildingData->Initialize();
  SwitchNotification(FirstBuildingData && FirstBuildingData->Unlocked() && FirstBuildingData->ShowNotification());
}

void CityBuilderButton::OnCLick() { engine().LoadScene(SceneNames::CityBuilder); }

}  // namespace cubedig
