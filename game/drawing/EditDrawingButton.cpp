/*
 * Decides at Start whether the menu offers the drawing screen, hides its own object while a run is
 * on, and loads the drawing scene on request.
 */
#include "game/drawing/EditDrawingButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Listen.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/level/SaveKeys.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void EditDrawingButton::Start() {
  // Leaving here also skips the run listeners, so game start and end do not touch this object.
  if (!Preloader::DrawYourOwnLevel.IsEnabled || PlatformPrefs::GetInt(LevelKeys::Level) <= 0) {
    if (EditLevelBtn) EditLevelBtn->SetActive(false);
    return;
  }
  if (EditLevelBtn) EditLevelBtn->SetActive(true);
  RunEvents& events = RunEvents::Of(*this);
  engine::Listen(events.OnGameStart, *this, [this] { gameObject().SetActive(false); });
  engine::Listen(events.OnGameEnd, *this, [this] { gameObject().SetActive(true); });
}

void EditDrawingButton::OnEditLevel() {
  // Stays set once a load was requested, so a second tap before the scene changes asks for nothing
  // more.
  if (loading_) return;
  loading_ = true;
  engine().LoadScene(SceneNames::Drawing);
}

}  // namespace cubedig
