#pragma once
// The duel scene "DuelGame": one picture between two excavators, the
// player's on the left and the computer's on the right, each with its own
// selling tray and belt, the card picker, the scoreboard, and the screens
// around the match (opponent search, names, result, leaderboard).

#include <memory>

#include "game/scenes/GamePlayScene.h"

namespace engine {
class Engine;
}

namespace cubedig {

// Where the duel's picture stands: between the two arms' bases.
inline constexpr float kDuelWallX = 3.94f;

// Registers "DuelGame" under the next build index and returns it.
int RegisterDuelGameScene(engine::Engine& engine, std::shared_ptr<const GamePlayContent> content);

}  // namespace cubedig
