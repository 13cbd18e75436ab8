/*
 * Writes a name into the label on the same object, on enabling and whenever Refresh is called, as
 * DuelPlayerNames does after an edit; an opponent's tag keeps its old text while there is no
 * manager.
 */
#include "game/duel/PlayerTagView.h"

#include "engine/ui/Label.h"
#include "game/duel/DuelModeManager.h"
#include "game/duel/SaveKeys.h"
#include "game/foundation/PlatformPrefs.h"

namespace cubedig {

void PlayerTagView::OnEnable() { Refresh(); }

void PlayerTagView::Refresh() {
  auto* label = GetComponent<engine::Label>();
  if (!label) return;
  if (isPlayer) {
    label->SetText(PlatformPrefs::GetString(DuelKeys::PlayerName, DuelKeys::DefaultPlayerName));
  } else if (DuelModeManager* m = DuelModeManager::Instance()) {
    label->SetText(m->OpponentName);
  }
}

}  // namespace cubedig
