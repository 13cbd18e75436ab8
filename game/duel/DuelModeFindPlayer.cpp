/*
 * Plays the opponent search each time the object is enabled. Roll writes a random flag and name
 * into the manager as well as the screen, so the last roll simply stays as the opponent.
 */
#include "game/duel/DuelModeFindPlayer.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/duel/DuelModeManager.h"
#include "game/duel/DuelNamePool.h"
#include "game/duel/DuelPlayerNames.h"
#include "game/duel/PlayerTagView.h"

namespace cubedig {

void DuelModeFindPlayer::OnEnable() {
  rolls_ = 0;
  StartCoroutine(Search());
}

void DuelModeFindPlayer::Roll() {
  ++rolls_;
  DuelModeManager* m = manager.Get();
  if (!m) return;
  m->ChoseFlag();
  if (OpponentFlag) OpponentFlag->SetSprite(m->_opponentSprite);
  m->OpponentName = DuelNamePool::RandomName(random());
  if (OpponentName) OpponentName->SetText(m->OpponentName);
}

engine::Routine DuelModeFindPlayer::Search() {
  Roll();
  // Each pause a tenth longer than the one before: 0, 0.1, 0.3, 0.6, 1.0 s.
  for (int i = 1; i < kRolls; ++i) {
    co_await engine::Wait::Seconds(0.1f * static_cast<float>(i));
    Roll();
  }
  // Only after the last roll, so that the panel and tags are refreshed with the final opponent.
  if (DuelPlayerNames* panel = names.Get()) panel->Fill();
  for (PlayerTagView* tag : engine().FindObjectsOfType<PlayerTagView>()) tag->Refresh();
  co_await engine::Wait::Seconds(kSettleSeconds);
  gameObject().SetActive(false);
}

}  // namespace cubedig
