#pragma once
// What the feature modes tell the plain game about this scene. The fields
// are the questions the arm, the gauges and the selling zone ask about a
// feature ("is a bonus level active?", "is a duel running?"); a feature's
// scene part (or its manager while it runs) writes the answers. With no
// feature in the scene every answer is the plain game's: the defaults.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/run/DuelUpgradeTypes.h"

namespace engine {
class Transform;
}

namespace cubedig {

// One side's duel stages that shape its arm.
struct DuelArmStages {
  int Length = 0;
  int Size = 0;
};

struct RunModes final : engine::SceneService {
  explicit RunModes(engine::Scene&) {}
  static RunModes& Of(const engine::Component& c) { return c.scene().Service<RunModes>(); }
  static RunModes& Of(engine::Scene& s) { return s.Service<RunModes>(); }

  // The bonus level manager: a bonus level is being played; it forces the
  // bonus level's fuel burn.
  bool bonusLevelActive = false;
  bool forceBonusLevel = false;
  // The drill boost of the menu is running.
  bool drillBoost = false;

  // The duel manager is in this scene; the match has begun; both sides'
  // stages and card levels; the camera's view point before the start.
  bool duel = false;
  bool duelStarted = false;
  DuelArmStages playerStages, opponentStages;
  DuelUpgradeLevels playerLevels, opponentLevels;
  engine::Ref<engine::Transform> duelCameraPosition;
  // A side (true: the player) took a card.
  engine::Event<bool> duelUpgraded;
  // The item id of the opponent's head skin: chosen by the opponent's arm
  // before the match and kept to its end (the duel manager's OpponentSkin).
  std::string OpponentSkin;

  int DuelLevel(bool isPlayer, DuelUpgradeTypes type) const {
    return (isPlayer ? playerLevels : opponentLevels).Get(type);
  }
};

}  // namespace cubedig
