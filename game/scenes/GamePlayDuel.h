#pragma once
// The duel's pieces in the main game: the entry on the menu (the duel
// button once the first level is done, a locked badge before) and the
// one-time "duels unlocked" popup the game manager shows.

#include "engine/core/Engine.h"

namespace cubedig {

class GameManager;

struct GamePlayDuel {
  engine::GameObject* entry = nullptr;
  engine::GameObject* unlockedPopup = nullptr;
};

// `menu` receives the entry, `popups` the popup; the game manager's
// `_duelModeUnlocked` slot is filled.
GamePlayDuel BuildGamePlayDuel(engine::Engine& e, engine::Transform& menu, engine::Transform& popups, GameManager& gm);

}  // namespace cubedig
