// The autoplay bot and the skins, against the real "GamePlay" scene: it
// closes the popup announcing an unlocked skin, buys the best skin its
// spare prestige points cover through the SKINS tab and wears it, and
// stops naming the entry when the skin it wants cannot be pressed.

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
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/scenes/GamePlayScene.h"
#include "game/skins/SkinBuyButton.h"
#include "game/skins/SkinContainer.h"
#include "game/skins/SkinUnlockPopUp.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig::bot {
namespace {

// Runs the bot against a loaded scene with a seeded save. Each test writes its prefs first, then
// calls Load, which builds the engine's systems, the scene and the bot, and then steps both frame
// by frame. The data directory is declared before the engine, so it is destroyed after it.
class BotSkinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    PlatformPrefs::SetInt("FIRST_RUN_KEY", 1);
  }
  void TearDown() override {
    // The bot was built on this engine, so it goes before the engine shuts down.
    bot.reset();
    e.Shutdown();
    // The feature configuration is static and would otherwise carry over into the next test.
    Preloader::ResetFeatureConfiguration();
  }
  // Every machine owned as often as it can be: nothing left to save for.
  static void AllMachinesOwned() {
    // Writes each upgrade's own maximum as its owned count; skins are left as they were, so they
    // can still be bought.
    for (const ItemRef& item : ItemCatalogue::Default())
      if (item->ItemType == ItemType::Upgrade) PlatformPrefs::SetInt("Unlocked_" + item->ID, item->Max);
  }
  void Load() {
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::InstallInterfaceBridge(e, engine::Renderer::Install(e, {}), nullptr);
    RegisterGamePlayScene(e, content);
    e.LoadSceneImmediate("GamePlay");
    // Half a second of game time passes before the bot exists, so it starts on a scene that has
    // already run.
    Frames(30);
    BotConfig config;
    config.seed = 3;
    config.trace = std::getenv("CUBEDIG_BOT_TRACE") != nullptr;
    bot = std::make_unique<Bot>(e, config);
  }
  void Frames(int n) { e.RunFrames(n, kFrame); }
  void Play(double seconds) {
    // The limit is simulated time, not wall clock: 10 seconds is about 600 frames. A failed bot
    // ends the loop early.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !bot->failed(); ++i) {
      bot->Think();
      e.Tick(kFrame);
    }
  }
  // False means either that the time ran out or that the bot failed, which is why callers print
  // its failure text.
  bool PlayUntilARun(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !bot->failed(); ++i) {
      bot->Think();
      e.Tick(kFrame);
      if (bot->inRun()) return true;
    }
    return false;
  }
  // Neither the inventory nor the selected skin may be null here, so call it after Load.
  std::string Worn() { return InventoryManager::Instance()->CurrentlySelected(ItemType::Skin)->ID; }

  static constexpr float kFrame = 1.0f / 60.0f;
  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{11};
  std::unique_ptr<Bot> bot;
};

TEST_F(BotSkinsTest, SparePointsBuyTheBestSkinTheyCoverWhichTheBotWearsBeforeItPlays) {
  // With no machine left to buy, the whole 210 points are spare for a skin.
  AllMachinesOwned();
  PlatformPrefs::SetFloat("PrestigePoints", 210.0f);
  Load();
  EXPECT_TRUE(PlayUntilARun(30.0)) << bot->failure();
  EXPECT_FALSE(bot->failed()) << bot->failure();
  // 210 points: the Iron Knuckle (200) has the most bonus of what they cover.
  EXPECT_EQ(Worn(), "IRON_KNUCKLE");
  // 210 - 200 leaves 10, so exactly one skin was paid for.
  EXPECT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 10.0f);
  SkinContainer* list = e.FindObjectOfType<SkinContainer>(true);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->gameObject().activeInHierarchy()) << "the list is closed before the run";
}

// Here the machines are not marked as owned, so the 30 points are kept from skins, although they
// would cover TWIN_RIPPER at 25.
TEST_F(BotSkinsTest, PointsAMachineWaitsForBuyNoSkin) {
  PlatformPrefs::SetFloat("PrestigePoints", 30.0f);
  Load();
  EXPECT_TRUE(PlayUntilARun(30.0)) << bot->failure();
  EXPECT_EQ(Worn(), "Default");
}

TEST_F(BotSkinsTest, TheUnlockPopupIsClosedAndTheBotPlaysOn) {
  PlatformPrefs::SetInt("Unlocked_FROSTBITE", 1);
  PlatformPrefs::SetString("Unlocked_Item", "FROSTBITE");
  Load();
  // The search includes inactive objects, so the popup can be found whether or not it is up.
  SkinUnlockPopUp* popUp = e.FindObjectOfType<SkinUnlockPopUp>(true);
  ASSERT_NE(popUp, nullptr);
  // Checked before the bot plays; otherwise the closed popup at the end would prove nothing.
  EXPECT_TRUE(popUp->IsShowing());
  EXPECT_TRUE(PlayUntilARun(30.0)) << bot->failure();
  EXPECT_FALSE(popUp->IsShowing());
  EXPECT_EQ(Worn(), "FROSTBITE");
}

TEST_F(BotSkinsTest, ASkinItWantsWhoseEntryIsDeadStopsTheBotNamingIt) {
  AllMachinesOwned();
  PlatformPrefs::SetFloat("PrestigePoints", 30.0f);
  Load();
  SkinContainer* list = e.FindObjectOfType<SkinContainer>(true);
  ASSERT_NE(list, nullptr);
  // Disables the button of this one skin and leaves the other entries usable. Empty references and
  // entries without an item are passed over.
  for (auto& ref : list->buyButtons)
    if (BuyButton* b = ref.Get(); b && b->item && b->item->ID == "TWIN_RIPPER") b->button->SetEnabled(false);
  // The bot is expected to stop by itself within this time, so no run is waited for.
  Play(10.0);
  ASSERT_TRUE(bot->failed()) << bot->Status();
  // The message must carry the price and the balance: 30 points cover 25, so a lack of points is
  // not what stopped the bot.
  EXPECT_NE(bot->failure().find("wants the skin TWIN_RIPPER (price 25, prestige points 30)"), std::string::npos)
      << bot->failure();
  EXPECT_NE(bot->failure().find("has no active button"), std::string::npos) << bot->failure();
}

}  // namespace
}  // namespace cubedig::bot
