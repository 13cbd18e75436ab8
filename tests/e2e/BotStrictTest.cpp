// The autoplay bot against the real "GamePlay" scene: it plays through the
// menu's real buttons, and where a player would be stuck (a button it must
// press to go on is missing, one it can afford stays dead, a press changes
// nothing) it stops and says which button and what the situation was.
//
// The fixture for a dead upgrade button is the very fault the strict bot
// was made for: money that reaches the save while the menu is up, without
// the shop checking its buttons again (as banking a run did before the
// run's end reached the scene's shop), leaves the widgets greyed although
// the money covers the price.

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
#include "engine/ui/Button.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/economy/BuyButton.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/economy/Shop.h"
#include "game/economy/UpgradesContainer.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/prestige/PrestigePanel.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig::bot {
namespace {

class BotStrictTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    PlatformPrefs::SetInt("FIRST_RUN_KEY", 1);
  }
  void TearDown() override {
    bot.reset();
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  // Loads the scene and runs it until its menu is up (before the bot plays).
  void Load(int prestigeAfterRuns = 5) {
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::InstallInterfaceBridge(e, engine::Renderer::Install(e, {}), nullptr);
    RegisterGamePlayScene(e, content);
    e.LoadSceneImmediate("GamePlay");
    Frames(30);
    ASSERT_NE(GameManager::Instance(), nullptr);
    BotConfig config;
    config.seed = 3;
    config.prestigeAfterRuns = prestigeAfterRuns;
    config.trace = std::getenv("CUBEDIG_BOT_TRACE") != nullptr;
    bot = std::make_unique<Bot>(e, config);
  }
  void Frames(int n) { e.RunFrames(n, kFrame); }
  // Lets the bot play for up to `seconds` of game time, or until it fails.
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !bot->failed(); ++i) {
      bot->Think();
      e.Tick(kFrame);
    }
  }
  // Plays until the first run starts.
  bool PlayUntilARun(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !bot->failed(); ++i) {
      bot->Think();
      e.Tick(kFrame);
      if (bot->inRun()) return true;
    }
    return false;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{11};
  std::unique_ptr<Bot> bot;
};

TEST_F(BotStrictTest, MoneyTheShopShowsBuysUpgradesThroughTheirButtonsAndARunStarts) {
  PlatformPrefs::SetFloat("Money", 500.0f);
  Load();
  EXPECT_TRUE(PlayUntilARun(20.0)) << bot->failure();
  EXPECT_FALSE(bot->failed()) << bot->failure();
  EXPECT_GT(PlatformPrefs::GetInt("Long"), 0) << "the first arm reaches a sixth of the picture: a longer one comes first";
  EXPECT_LT(PlatformPrefs::GetFloat("Money"), 500.0f);
}

TEST_F(BotStrictTest, AnAffordableUpgradeWhoseButtonStaysDeadStopsTheBotNamingIt) {
  Load();
  // Banked while the menu is up, with no check of the shop's buttons.
  PlatformPrefs::SetFloat("Money", 5000.0f);
  Shop* shop = Shop::Instance();
  ASSERT_NE(shop, nullptr);
  ASSERT_FALSE(shop->longButton->IsInteractable()) << "the fixture needs the greyed widget";
  Play(10.0);
  ASSERT_TRUE(bot->failed()) << "the bot went on past a dead button";
  EXPECT_FALSE(bot->inRun());
  const std::string& why = bot->failure();
  EXPECT_NE(why.find("can afford Long (price 60, money 5000)"), std::string::npos) << why;
  EXPECT_NE(why.find("\"IncrementalLong\""), std::string::npos) << why;
  EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
}

TEST_F(BotStrictTest, AMissingPlayButtonOnTheMenuStopsTheBotNamingIt) {
  Load();
  engine::GameObject* play = e.Find("PlayButton");
  ASSERT_NE(play, nullptr);
  play->SetActive(false);
  Play(10.0);
  ASSERT_TRUE(bot->failed()) << "the bot waited for a button that never came";
  EXPECT_NE(bot->failure().find("\"PlayButton\""), std::string::npos) << bot->failure();
  EXPECT_NE(bot->failure().find("not active"), std::string::npos) << bot->failure();
}

TEST_F(BotStrictTest, PrestigePointsBuyMachinesThroughTheMachineListAndTheBotPlaysOn) {
  PlatformPrefs::SetFloat("PrestigePoints", 40.0f);
  Load();
  InventoryManager* inventory = InventoryManager::Instance();
  ASSERT_NE(inventory, nullptr);
  EXPECT_TRUE(PlayUntilARun(30.0)) << bot->failure();
  EXPECT_FALSE(bot->failed()) << bot->failure();
  // The cheapest wanted machine each time: a tank (10), a multiplier (15),
  // a second tank (15): 40 points.
  EXPECT_EQ(PlatformPrefs::GetInt("Unlocked_TANK"), 2);
  EXPECT_EQ(PlatformPrefs::GetInt("Unlocked_MULTIPLIER"), 1);
  EXPECT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 0.0f);
  UpgradesContainer* list = e.FindObjectOfType<UpgradesContainer>(true);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->gameObject().activeInHierarchy()) << "the list is closed before the run";
}

TEST_F(BotStrictTest, AnAffordableMachineWhoseButtonIsDeadStopsTheBotNamingIt) {
  PlatformPrefs::SetFloat("PrestigePoints", 10.0f);
  Load();
  UpgradesContainer* list = e.FindObjectOfType<UpgradesContainer>(true);
  ASSERT_NE(list, nullptr);
  for (auto& ref : list->buyButtons)
    if (BuyButton* b = ref.Get(); b && b->item && b->item->ID == ItemCatalogue::TANK) b->button->SetInteractable(false);
  Play(10.0);
  ASSERT_TRUE(bot->failed());
  EXPECT_NE(bot->failure().find("can afford the machine TANK (price 10, prestige points 10)"), std::string::npos)
      << bot->failure();
  EXPECT_NE(bot->failure().find("not interactable"), std::string::npos) << bot->failure();
}

// A level the bot has stalled on (here: at once) is given up for the points
// on offer through the prestige panel's buttons, which then buy a machine
// before the next run on the first level.
TEST_F(BotStrictTest, AStalledLevelIsGivenUpForAPrestigeWhosePointsBuyAMachine) {
  PlatformPrefs::SetInt("Level", 6);
  PlatformPrefs::SetFloat("Money", 12345.0f);
  PlatformPrefs::SetFloat("MoneySpent", 700.0f);
  PlatformPrefs::SetInt("Oil", 3);
  Load(0);
  EXPECT_TRUE(PlayUntilARun(30.0)) << bot->failure();
  EXPECT_FALSE(bot->failed()) << bot->failure();
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 0);
  EXPECT_EQ(PlatformPrefs::GetInt("__PrestigePerformed"), 1);
  // 13 points: a tank for 10, 3 left.
  EXPECT_EQ(PlatformPrefs::GetInt("Unlocked_TANK"), 1);
  EXPECT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 3.0f);
  PrestigePanel* panel = e.FindObjectOfType<PrestigePanel>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->gameObject().activeInHierarchy()) << "closed before the run";
}

TEST_F(BotStrictTest, APrestigeOfferWithoutItsButtonStopsTheBotNamingIt) {
  PlatformPrefs::SetInt("Level", 6);
  PlatformPrefs::SetFloat("Money", 20000.0f);
  Load(0);
  engine::GameObject* open = e.Find("PrestigeButton");
  ASSERT_NE(open, nullptr);
  open->SetActive(false);
  Play(10.0);
  ASSERT_TRUE(bot->failed());
  EXPECT_NE(bot->failure().find("20 points on offer"), std::string::npos) << bot->failure();
  EXPECT_NE(bot->failure().find("\"PrestigeButton\""), std::string::npos) << bot->failure();
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 6);
}

}  // namespace
}  // namespace cubedig::bot
