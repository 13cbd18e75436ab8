#include "game/boosters/RenewableRVButton.h"

#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/flow/SaveKeys.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

void RenewableRVButton::Awake() {
  engine::Listen(RunEvents::Of(*this).OnGameEnd, *this, [this] { Refresh(); });
  Refresh();
}

void RenewableRVButton::Refresh() {
  if (_Button)
    _Button->SetActive(
        Offered(PlatformPrefs::GetInt(FlowKeys::ReturnFromGame), Preloader::RenewableEnergyBooster.IsEnabled));
}

void RenewableRVButton::OnRVClick() {
  GameManager* gm = GameManager::Instance();
  // The press grants the run at once; a menu covered by a panel, or a run
  // already going, takes nothing.
  if (!gm || gm->finised || RunState::Of(*this).windowActive || RunState::Of(*this).canMove) return;
  gm->ActivateRenewable();
}

}  // namespace cubedig
