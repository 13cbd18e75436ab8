#pragma once
// Gems and the chest room in the gameplay scene: the gem spawner beside the
// wall's map (gems in the wall, the key in front of it), the keys manager
// with the room's template, the key bar of the level, the gem counter on
// the menu with the gem panel it opens, and the room's place on the way to
// the next level (the ordered step after the level, and the classic result
// panel's continue).

#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace cubedig {

class ChestRoomKeysManager;
class GemShopView;
class GemSpawner;
class GemsCounter;
class KeyCanvas;
struct ChestRewardTables;
struct GamePlayHud;
struct GamePlayWorld;

struct GamePlayChest {
  GemSpawner* spawner = nullptr;
  ChestRoomKeysManager* keys = nullptr;
  KeyCanvas* keyBar = nullptr;
  GemsCounter* gemsCounter = nullptr;
  GemShopView* gemShop = nullptr;
};

// Reads content/chest/rewards.json; false with the file and the reason.
bool LoadChestContent(std::shared_ptr<const ChestRewardTables>& out, std::string& error);

// The templates, exposed for tests that build a room of their own.
engine::Prefab ChestRoomPrefab(std::shared_ptr<const ChestRewardTables> tables);
engine::Prefab KeyPrefab();
engine::Prefab GemPrefab();

GamePlayChest BuildGamePlayChest(engine::Engine& e, const GamePlayHud& hud, const GamePlayWorld& world,
                                 std::shared_ptr<const ChestRewardTables> tables);

}  // namespace cubedig
