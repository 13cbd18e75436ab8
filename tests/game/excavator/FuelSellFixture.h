#pragma once
// A headless run for the fuel, selling and money tests: the level world
// with the game manager, the inventory with the authored catalogue, and a
// stick whose direction the test sets.

#include <gtest/gtest.h>

#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/run/MoveDirection.h"
#include "game/foundation/PlatformPrefs.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {

class TestStick final : public MoveDirection {
 public:
  engine::Vec2 direction{0.0f};
  engine::Vec2 Direction() const override { return direction; }
};

class FuelSellWorld : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    ASSERT_FALSE(ItemCatalogue::Default().empty()) << ItemCatalogue::LoadError();
    // The first-run routine would zero the money two frames in.
    PlatformPrefs::SetBool("FIRST_RUN_KEY", true);
    AddGameManager();
    e.BuildTree([&] {
      inventory = &e.CreateGameObject("Inventory").AddComponent<InventoryManager>();
      inventory->AllItems = ItemCatalogue::Default();
    });
    stick = &e.CreateGameObject("Stick").AddComponent<TestStick>();
  }

  ItemRef ItemOf(const char* id) { return ItemCatalogue::Find(id); }
  void Own(const char* id, int count) { PlatformPrefs::SetInt(std::string("Unlocked_") + id, count); }
  void Frames(int n) { e.RunFrames(n, 1.0f / 60.0f); }

  InventoryManager* inventory = nullptr;
  TestStick* stick = nullptr;
};

}  // namespace cubedig::testing
