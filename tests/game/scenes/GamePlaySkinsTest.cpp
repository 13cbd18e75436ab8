// The skins part of the assembled "GamePlay" scene: what a player needs of
// it must be wired (the list behind the SKINS tab with every skin, the
// unlock popup in the game manager's slot, the missions, the dressed arm).

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/economy/ShopButtonGroup.h"
#include "game/economy/UIManager.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/InventoryManager.h"
#include "game/run/FeatureSlots.h"
#include "game/scenes/GamePlayScene.h"
#include "game/skins/SkinApplicator.h"
#include "game/skins/SkinButton.h"
#include "game/skins/SkinContainer.h"
#include "game/skins/SkinMissionController.h"
#include "game/skins/SkinUnlockPopUp.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// Builds the scene once, without an audio system, and reaches each skin part through the object
// that uses it: the interface manager, the shop's tabs, the game manager and the upgrade part.
// Expected counts come from the inventory and the loaded content instead of fixed numbers, so a
// new skin or mission needs no change here. Pointers are asserted before they are followed, since
// a failed ASSERT leaves the test at once.
TEST(GamePlaySkinsTest, TheSkinListThePopupTheMissionsAndTheDressedArmAreWired) {
  Preloader::ResetFeatureConfiguration();
  engine::Log::SetQuiet(true);
  // Declared ahead of the content and the engine, so it is destroyed after both.
  testing::TempDataDir data;
  auto content = std::make_shared<GamePlayContent>();
  std::string error;
  ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
  engine::Engine e{3};
  e.AddSystem<engine::InputSystem>();
  e.AddSystem<engine::PhysicsSystem>();
  engine::Renderer* renderer = engine::Renderer::Install(e, {});
  engine::InstallInterfaceBridge(e, renderer, nullptr);
  RegisterGamePlayScene(e, content);
  e.LoadSceneImmediate("GamePlay");
  e.RunFrames(3, 1.0f / 60.0f);

  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->skinShop) << "the skin list";
  auto* list = ui->skinShop->GetComponent<SkinContainer>();
  ASSERT_NE(list, nullptr);
  InventoryManager* inventory = InventoryManager::Instance();
  ASSERT_NE(inventory, nullptr);
  // Ties three counts together: skins in the inventory, items in the list and buttons built for
  // them. With 5 skins, a list of 5 items but 4 buttons passes here and fails on the next check.
  EXPECT_EQ(list->DisplayItems.size(), inventory->GetAllOfType(ItemType::Skin).size()) << "an entry per skin";
  EXPECT_EQ(list->buyButtons.size(), list->DisplayItems.size());
  EXPECT_TRUE(list->backBtn) << "the list's close button";
  EXPECT_FALSE(ui->skinShop->activeSelf());

  ShopButtonGroup* tabs = e.FindObjectOfType<ShopButtonGroup>(true);
  ASSERT_NE(tabs, nullptr);
  // The cast checks the kind of button as well as its presence: an empty slot and a button of
  // another type both give null.
  EXPECT_NE(dynamic_cast<SkinButton*>(tabs->SkinButton.Get()), nullptr) << "the SKINS tab opens the list";

  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_NE(SlotAs<SkinUnlockAnnouncer>(gm->skinUnlockPopUp), nullptr) << "the unlock popup";
  // The list and the game manager must share one popup object. The check above matters here,
  // because two empty slots would also compare equal.
  EXPECT_EQ(list->UnlockPopUp.Get(), dynamic_cast<SkinUnlockPopUp*>(gm->skinUnlockPopUp.Get()));

  SkinMissionController* missions = e.FindObjectOfType<SkinMissionController>(true);
  ASSERT_NE(missions, nullptr);
  EXPECT_EQ(missions->AllMissions.size(), content->skinMissions.size());
  // Needed beside the size comparison, which 0 missions on both sides would satisfy.
  EXPECT_FALSE(missions->AllMissions.empty());

  Upgrade* upgrade = e.FindObjectOfType<Upgrade>();
  ASSERT_NE(upgrade, nullptr);
  ASSERT_TRUE(upgrade->_currentStick);
  EXPECT_NE(upgrade->_currentStick->GetComponent<SkinApplicator>(), nullptr) << "the player's arm is dressed";
  // Shuts the engine down while the content and the data directory still exist.
  e.Shutdown();
}

}  // namespace
}  // namespace cubedig
