#pragma once
// The interface of the duel scene, built into its own canvas.

#include "engine/core/Engine.h"

namespace engine {
class RectTransform;
}

namespace cubedig {

class DuelCompleteUI;
class DuelLeaderboard;
class DuelMatchHud;
class DuelModeFindPlayer;
class DuelModeManager;
class DuelPlayerNames;
class JoystickMoveDirection;
class Progress;
class UpgradeSelectionArea;

struct DuelGameHud {
  engine::GameObject* canvas = nullptr;
  engine::GameObject* game = nullptr;  // the game manager's _game: shown while the match runs
  engine::RectTransform* joy = nullptr;
  JoystickMoveDirection* joystick = nullptr;
  Progress* progress = nullptr;
  DuelMatchHud* scoreboard = nullptr;
  UpgradeSelectionArea* picker = nullptr;
  DuelPlayerNames* names = nullptr;
  DuelModeFindPlayer* search = nullptr;
  DuelCompleteUI* result = nullptr;
  DuelLeaderboard* leaderboard = nullptr;
};

// Builds the interface and points its parts at `manager`, and the manager
// at them.
DuelGameHud BuildDuelGameHud(engine::Engine& e, DuelModeManager& manager);

}  // namespace cubedig
