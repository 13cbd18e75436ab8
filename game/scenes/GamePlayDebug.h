#pragma once
// The cheat panel of the game scene: present only when the engine carries a
// debug overlay (developer builds and `--debug`); its rows appear under the
// overlay's access button.

#include "engine/core/Engine.h"

namespace cubedig {

class CheatsManager;

struct GamePlayDebug {
  CheatsManager* cheats = nullptr;
};

GamePlayDebug BuildGamePlayDebug(engine::Engine& e);

}  // namespace cubedig
