#pragma once
// The boosters' and bonuses' pieces of the gameplay scene: the in-run
// booster button and the drone offer on the run's display, the drill boost
// button, the renewable-energy offer and the bubble on the menu, the bonus
// level offer and the bubble's reward panel over the panels; in the world
// the pickup spawner, the power timer, the missile launcher, the drone and
// its dock, the solar panel and the bonus sparkle. Each is switched by its
// own feature flag; with every flag off none of them shows or acts.

#include "engine/core/Engine.h"

namespace cubedig {

class BonusLevelManager;
class BoosterSpawn;
class BubbleBonusManager;
class DroneManager;
class DroneRVButton;
class ExcavatorBoosterController;
class GameManager;
class MissileLauncher;
class PowerTimer;
class RenewableRVButton;
class RvDrillBoost;
struct GamePlayHud;
struct GamePlayWorld;

struct GamePlayBoosters {
  ExcavatorBoosterController* booster = nullptr;
  BoosterSpawn* spawn = nullptr;
  PowerTimer* powerTimer = nullptr;
  RvDrillBoost* drillBoost = nullptr;
  RenewableRVButton* renewable = nullptr;
  MissileLauncher* launcher = nullptr;
  DroneManager* drones = nullptr;
  DroneRVButton* droneOffer = nullptr;
  BonusLevelManager* bonusLevel = nullptr;
  BubbleBonusManager* bubble = nullptr;
};

// Fills the game manager's bonus-level panel and the fuel gauge's bubble
// slot.
GamePlayBoosters BuildGamePlayBoosters(engine::Engine& e, const GamePlayHud& hud, const GamePlayWorld& world,
                                       GameManager& gm);

}  // namespace cubedig
