#pragma once
// The journey between levels in the gameplay scene. "GamePlay_Transition"
// is the gameplay scene plus the journey's set: the money machine with its
// lamps and coin bin, the gate, the rig of way points with the head holder,
// its trail and the drop tube, the level-complete canvas, and the
// controller that flies from one level into the next. The plain "GamePlay"
// gets only the way there: with the switch on, a finished level there cuts
// to "GamePlay_Transition".

#include <memory>

#include "engine/core/Engine.h"

namespace cubedig {

class GameManager;
class TransitionAnimationController;
class TransitionLock;
class TransitionMachine;
class Upgrade;
struct GamePlayContent;
struct GamePlayWorld;

struct GamePlayTransition {
  TransitionMachine* machine = nullptr;
  TransitionAnimationController* controller = nullptr;
  TransitionLock* lock = nullptr;
};

// Adds the journey's pieces to a gameplay scene being built; empty handles
// in a scene other than "GamePlay_Transition".
GamePlayTransition BuildGamePlayTransition(engine::Scene& s, const GamePlayWorld& world, Upgrade& upgrade,
                                           GameManager& gm);

// Registers "GamePlay_Transition" under the next build index and returns it.
int RegisterGamePlayTransitionScene(engine::Engine& engine, std::shared_ptr<const GamePlayContent> content);

}  // namespace cubedig
