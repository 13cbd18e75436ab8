// The ad layer in the assembled scenes: with the switch on, the title, the
// game and the duel carry the open-screen starter, the game and the duel
// the periodic ad, the process one no-internet notice, and the counters
// their video buttons; with it off none of that exists. The game always
// answers rewarded videos, and the video offers carry their button lock.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/render/Renderer.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/ads/Add30AD.h"
#include "game/ads/AddADManager.h"
#include "game/ads/NoInternetPopup.h"
#include "game/ads/RewardedVideos.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/scenes/DuelGameScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/ui/RVLoadingSprite.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// Loads the title, game and duel scenes with the ad switch on and off and compares which ad parts
// exist. The test parameter is the switch, and SetUp applies it before any scene is registered or
// loaded, so the scenes are built under it. Load then moves one engine from scene to scene, which
// lets a test also catch parts that pile up across loads.
class GamePlayAdsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    Preloader::AdLayer.IsEnabled = GetParam();
    Preloader::AdLayer.blackADType = 1;
    // These flags belong to the process, not the engine, so a fresh engine alone would carry over
    // what an earlier run had set.
    AddADManager::ResetProcessFlags();
    engine::Log::SetQuiet(true);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    e.AddSystem<engine::AndroidBridge>();
    engine::Renderer* renderer = engine::Renderer::Install(e, {});
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    RegisterMainMenuScene(e);
    RegisterGamePlayScene(e, content);
    RegisterDuelGameScene(e, content);
    PlatformPrefs::SetBool("FIRST_RUN_KEY", true);
  }
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  void Load(const char* scene) {
    e.LoadSceneImmediate(scene);
    e.RunFrames(3, 1.0f / 60.0f);
  }

  testing::TempDataDir dir;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e;
};

TEST_P(GamePlayAdsTest, TheScenesCarryTheAdLayerOnlyWhenItIsOn) {
  const bool on = GetParam();
  struct Case {
    const char* scene;
    bool openScreen, periodic;
  } cases[] = {{"MainMenu", true, false}, {"GamePlay", true, true}, {"DuelGame", true, true}};
  for (const Case& c : cases) {
    Load(c.scene);
    // One table serves both runs: with the switch on, MainMenu expects the starter (true && true)
    // but no periodic ad (true && false); with it off, every row expects neither.
    EXPECT_EQ(e.FindObjectOfType<AddADManager>() != nullptr, on && c.openScreen) << c.scene;
    EXPECT_EQ(e.FindObjectOfType<Add30AD>() != nullptr, on && c.periodic) << c.scene;
    // The exact count matters: a second notice created by the GamePlay or DuelGame load would make
    // this 2 and fail.
    EXPECT_EQ(e.FindObjectsOfType<NoInternetPopup>(true).size(), on ? 1u : 0u) << c.scene;
  }
}

TEST_P(GamePlayAdsTest, TheGameAnswersVideosAndItsOffersCarryTheLock) {
  const bool on = GetParam();
  Load("GamePlay");
  // Not tied to the switch, unlike the two counter buttons below, which must exist exactly when it
  // is on.
  EXPECT_NE(e.FindObjectOfType<RewardedVideos>(), nullptr) << "nobody answers the rewarded videos";
  EXPECT_EQ(e.Find("MoneyVideoButton") != nullptr, on);
  EXPECT_EQ(e.Find("PointsVideoButton") != nullptr, on);
  std::set<std::string> locked;
  // Locks are collected by the name of the object they sit on, so a lock on a child or parent of
  // an offer button does not count for it.
  for (RVLoadingSprite* lock : e.FindObjectsOfType<RVLoadingSprite>(true)) locked.insert(lock->gameObject().name());
  for (const char* offer : {"OfferButton", "BoostButton", "RenewableButton", "DroneButton",
                            "BonusPlayButton", "BoosterButton"})
    EXPECT_TRUE(locked.count(offer)) << offer << " has no offer lock";
  Load("DuelGame");
  bool wheel = false;
  for (RVLoadingSprite* lock : e.FindObjectsOfType<RVLoadingSprite>(true))
    wheel |= lock->gameObject().name() == "WheelClaimButton";
  EXPECT_TRUE(wheel) << "the duel wheel's claim has no offer lock";
}

// Bool() yields false and true, so the two tests make four runs.
INSTANTIATE_TEST_SUITE_P(AdLayer, GamePlayAdsTest, ::testing::Bool());

}  // namespace
}  // namespace cubedig
