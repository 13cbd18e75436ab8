// The cheat panel in the assembled "GamePlay" scene: present exactly when
// the engine carries a debug overlay, its six rows arrive under the
// overlay's access button, and a reload from the panel builds the scene
// again with the panel still working.

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/debug/CheatsManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// Runs one test body against a freshly built scene for each value of a bool parameter. SetUp turns
// that value into the overlay pointer, which stays null for false, and the test branches on the
// pointer. SetUp's order matters: the renderer comes before the bridge that takes it, and the
// overlay is installed before the scene loads, because the scene decides about its cheat panel
// while it is being built.
class GamePlayDebugTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::Renderer* renderer = engine::Renderer::Install(e, {});
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    if (GetParam()) overlay = engine::DebugOverlay::Install(e);
    RegisterGamePlayScene(e, content);
    e.LoadSceneImmediate("GamePlay");
    e.RunFrames(3, 1.0f / 60.0f);
  }
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  // Members are destroyed in reverse order, so this directory outlives the engine and the content
  // declared below it.
  testing::TempDataDir dir;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e;
  engine::DebugOverlay* overlay = nullptr;
};

TEST_P(GamePlayDebugTest, TheCheatPanelComesWithTheOverlayOnly) {
  CheatsManager* cheats = CheatsManager::Instance();
  // Everything further down goes through the overlay, so the run without one has to end here.
  if (!overlay) {
    EXPECT_EQ(cheats, nullptr) << "a cheat panel without a debug overlay";
    return;
  }
  ASSERT_NE(cheats, nullptr) << "the game scene has no cheat panel";
  EXPECT_EQ(cheats->CheatRowTemplates.size(), 6u);
  overlay->SetVisible(true);
  // This reference is kept across the reload below, where the same container is counted again.
  auto& rows = *overlay->canvas()->accessButton()->parent();
  std::vector<std::string> names;
  for (const auto& r : rows.all()) names.push_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Level", "Gems", "Coins", "Reload", "Time", "Explosive"}));

  // Starts from 2 so that the 0 expected after the press proves a reset and not just a key that
  // was never written.
  PlatformPrefs::SetInt("Long", 2);
  std::string why;
  ASSERT_TRUE(overlay->Press("Level", "+1", &why)) << why;
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 1);
  EXPECT_EQ(PlatformPrefs::GetInt("Long"), 0) << "the scene's shop did not reset its upgrades";

  ASSERT_TRUE(overlay->Press("Reload", "Reload", &why)) << why;
  e.RunFrames(5, 1.0f / 60.0f);
  ASSERT_NE(CheatsManager::Instance(), nullptr);
  // The old pointer serves only as an address to compare; its panel belonged to the replaced scene
  // and must not be dereferenced.
  EXPECT_NE(CheatsManager::Instance(), cheats);
  // Still 6 and not 12: the old panel's rows have to leave the overlay when the new panel adds its
  // own.
  EXPECT_EQ(rows.all().size(), 6u);
  ASSERT_TRUE(overlay->Press("Gems", "+1M", &why)) << why;
  EXPECT_EQ(PlatformPrefs::GetInt("Gems"), 1000000);
}

// Bool() yields false and true, and the lambda supplies the last part of the test name, such as
// WithOverlay for true.
INSTANTIATE_TEST_SUITE_P(Overlay, GamePlayDebugTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithOverlay" : "WithoutOverlay"; });

}  // namespace
}  // namespace cubedig
