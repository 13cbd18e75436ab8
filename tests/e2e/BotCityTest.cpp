// The bot's visit to the city, on the real "GamePlay" and "CityBuilder"
// scenes: it goes in through the menu's tab once a level, spends its gems
// as a player would (a tap on the building, the panel's button) and comes
// back; a way back that cannot be pressed stops it naming the button.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/bot/Bot.h"
#include "app/bot/BotConfig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/flow/GameManager.h"
#include "game/foundation/ConfigAssetService.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/scenes/CityBuilderScene.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig::bot {
namespace {

class BotCityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    Preloader::CityBuilderConfig.IsEnabled = true;
    engine::Log::SetQuiet(true);
    PlatformPrefs::SetInt("FIRST_RUN_KEY", 1);
    PlatformPrefs::SetInt("Level", 1);
    PlatformPrefs::SetInt("Gems", 100);
    PlatformPrefs::SetInt("QuilloCBFirstTime", 1);
    PlatformPrefs::SetInt("QuilloCBUnlockedBakery", 1);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::InstallInterfaceBridge(e, engine::Renderer::Install(e, {}), nullptr);
    RegisterGamePlayScene(e, content);
    // What the boot scene leaves behind: the city's way back is "GamePlay".
    e.CreateGameObject("ConfigAssetService").AddComponent<ConfigAssetService>();
    ASSERT_GE(RegisterCityBuilderScene(e, error), 0) << error;
    e.LoadSceneImmediate("GamePlay");
    e.RunFrames(30, kFrame);
    BotConfig config;
    config.seed = 3;
    config.trace = std::getenv("CUBEDIG_BOT_TRACE") != nullptr;
    bot = std::make_unique<Bot>(e, config);
  }
  void TearDown() override {
    bot.reset();
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }
  // Plays until `done` holds or the bot fails, for at most `seconds`.
  template <class F>
  bool PlayUntil(double seconds, F done) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !bot->failed(); ++i) {
      bot->Think();
      e.Tick(kFrame);
      if (done()) return true;
    }
    return false;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{11};
  std::unique_ptr<Bot> bot;
};

TEST_F(BotCityTest, VisitsTheCitySpendsItsGemsAndComesBack) {
  ASSERT_TRUE(PlayUntil(10.0, [&] { return e.activeScene().name() == "CityBuilder"; })) << bot->failure();
  ASSERT_TRUE(PlayUntil(20.0, [&] { return e.activeScene().name() == "GamePlay"; })) << bot->failure();
  EXPECT_EQ(bot->cityVisits(), 1);
  // The bakery raised to its top level: 10 + 25 + 50 gems.
  EXPECT_EQ(PlatformPrefs::GetInt("QuilloCBLevelBakery"), 3);
  EXPECT_EQ(PlatformPrefs::GetInt("Gems"), 15);
  // Once a level: back on the menu it plays instead of going in again.
  EXPECT_TRUE(PlayUntil(20.0, [&] { return bot->inRun(); })) << bot->failure();
  EXPECT_EQ(bot->cityVisits(), 1);
}

TEST_F(BotCityTest, AWayBackThatCannotBePressedStopsTheBotNamingIt) {
  ASSERT_TRUE(PlayUntil(10.0, [&] { return e.activeScene().name() == "CityBuilder"; })) << bot->failure();
  e.RunFrames(2, kFrame);
  engine::GameObject* back = e.Find("BackButton");
  ASSERT_NE(back, nullptr);
  back->SetActive(false);
  PlayUntil(20.0, [] { return false; });
  ASSERT_TRUE(bot->failed()) << "the bot waited in the city for ever";
  EXPECT_NE(bot->failure().find("\"BackButton\""), std::string::npos) << bot->failure();
  EXPECT_NE(bot->failure().find("city"), std::string::npos) << bot->failure();
}

}  // namespace
}  // namespace cubedig::bot
