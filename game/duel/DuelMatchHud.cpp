#include "game/duel/DuelMatchHud.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/duel/DuelModeManager.h"
#include "game/foundation/TextExtension.h"
#include "game/inventory/Balances.h"
#include "game/level/Progress.h"

namespace cubedig {

void DuelMatchHud::Update() {
  DuelModeManager* m = manager.Get();
  // After the finish the manager holds the paid-out shares; the board keeps
  // the last match figures instead of jumping to them.
  if (m && opponentFlag && opponentFlag->sprite() != m->_opponentSprite) opponentFlag->SetSprite(m->_opponentSprite);
  if (m && !m->finished()) {
    if (playerCash) playerCash->SetText(TextExtension::NumberTextInt(Balances::Whole(m->PlayerMoney), true));
    if (opponentCash) opponentCash->SetText(TextExtension::NumberTextInt(Balances::Whole(m->OpponentMoney), true));
  }
  if (Progress* p = progress.Get()) {
    if (playerDug) playerDug->SetFillAmount(std::clamp(p->FillAmount(), 0.0f, 1.0f));
    if (opponentDug) opponentDug->SetFillAmount(std::clamp(p->OpponentFill(), 0.0f, 1.0f));
  }
}

}  // namespace cubedig
