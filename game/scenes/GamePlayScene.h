#pragma once
// The main gameplay scene "GamePlay": the wall, the excavator and its arm,
// the selling tray and belts, the interface, and the game manager that
// runs the cycle of runs over them.

#include <memory>
#include <string>
#include <vector>

#include "game/economy/ShopLayout.h"
#include "game/level/LevelPreset.h"
#include "game/skins/SkinMission.h"

namespace engine {
class Engine;
class Scene;
}

namespace cubedig {

// The authored data the scene is built from, read once at start.
struct ChestRewardTables;

struct GamePlayContent {
  std::shared_ptr<const LevelPresetSet> presets;
  ShopMenuContent shop;
  std::shared_ptr<const ChestRewardTables> chest;
  std::vector<SkinMissionRef> skinMissions;
};

// Reads the level presets and pictures, the item catalogue and the price
// tables. False with a message naming the file and the reason.
bool LoadGamePlayContent(GamePlayContent& out, std::string& error);

// Builds the gameplay scene into `s` (the builder of "GamePlay" and of the
// scenes made from it).
void BuildGamePlayScene(engine::Scene& s, const GamePlayContent& content);

// Registers "GamePlay" under the next build index and returns it.
int RegisterGamePlayScene(engine::Engine& engine, std::shared_ptr<const GamePlayContent> content);

}  // namespace cubedig
