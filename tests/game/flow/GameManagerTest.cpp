// The run cycle's bookkeeping: what each way out of a run banks, the
// re-entry guards, the finished level's counters, prestige and the
// first-run money reset. A small scene with the game manager, a selling
// zone whose earnings the test sets, the inventory and the finish screen.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/excavator/InputController.h"
#include "game/excavator/Sell.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SteamSaveable.h"
#include "game/level/Progress.h"
#include "game/run/AfterLevel.h"
#include "game/run/MessageCenter.h"
#include "game/run/RunEvents.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Plays runs on a hand-built scene and checks them through the saved values and the manager's
// state. The tests set the seller's earnings directly, so no digging or selling has to be
// simulated.
class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    e.AddSystem<engine::PhysicsSystem>();
    e.AddSystem<engine::InputSystem>();
    // Has to be set before the scene loads. Without it the manager takes this for the very first
    // start and zeroes the money a few frames in, wiping what a test has saved.
    PlatformPrefs::SetBool("FIRST_RUN_KEY", true);
    e.RegisterScene("GamePlay", [this](engine::Scene&) { Build(); });
    e.LoadSceneImmediate("GamePlay");
    e.RunFrames(2, kDt);
    // Subscribed after the first load, so scenesLoaded counts just the loads that happen during
    // the test.
    e.sceneLoaded().Subscribe([this](engine::Scene&) { ++scenesLoaded; });
  }
  void TearDown() override {
    // The engine goes down first, while the configuration its objects ran with still stands. The
    // configuration is global, so the reset keeps one test's switches from reaching the next.
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  // Runs again on every load of the scene and points gm, progress and sell at the new objects. A
  // pointer or reference a test took from the old scene must not be used after a reload.
  void Build() {
    e.CreateGameObject("Input").AddComponent<InputController>();
    e.CreateGameObject("Inventory").AddComponent<InventoryManager>().AllItems = ItemCatalogue::Default();
    sell = &e.CreateGameObject("Sell").AddComponent<Sell>();
    engine::GameObject& go = e.CreateGameObject("GameManager");
    gm = &go.AddComponent<GameManager>();
    progress = &go.AddComponent<Progress>();
    gm->_menu = &e.CreateGameObject("Menu");
    gm->_game = &e.CreateGameObject("Game");
    gm->_outOf = &e.CreateGameObject("Result");
    gm->_outOfOilRv = &e.CreateGameObject("OutOfOil");
    // The panels start hidden, so finding one active later means that the manager opened it.
    gm->_outOfOilRv->SetActive(false);
    gm->_outOf->SetActive(false);
    engine::GameObject& finishGo = e.CreateGameObject("Finish");
    gm->_finish = &finishGo.AddComponent<FinishScreen>();
    finishGo.SetActive(false);
  }

  // Reads the saved amount as a float. The manager's own Money() gives an int that stops at the
  // largest int.
  float Money() const { return PlatformPrefs::GetFloat("Money"); }

  testing::TempDataDir data;
  engine::Engine e{3};
  GameManager* gm = nullptr;
  Progress* progress = nullptr;
  Sell* sell = nullptr;
  int scenesLoaded = 0;
};

// Each case starts a run from 100 saved, sets the earnings, leaves by one way and compares the
// money after the return to the menu.
TEST_F(GameManagerTest, EachWayOutOfARunBanksWhatItShould) {
  struct Case {
    const char* name;
    float earned;
    std::function<void(GameManager&)> way;
    float banked;
  };
  // The last figure is what is added to the 100. Ending with nothing earned still pays 200, 10.2
  // is rounded up to 11, and the offer on 11 pays 2 * 11 + 11 = 33. The last two ways bank nothing
  // even though 25 was earned.
  const Case cases[] = {
      {"refused offer or missed mini-game, nothing earned", 0.0f, [](GameManager& g) { g.EndGame(); }, 200.0f},
      {"refused offer, earnings rounded up", 10.2f, [](GameManager& g) { g.EndGame(); }, 11.0f},
      {"failed-run offer taken: twice, then the run", 11.0f, [](GameManager& g) { g.GetXMoney(); }, 33.0f},
      {"classic result panel", 25.0f, [](GameManager& g) { g.OilLostNoRV(); }, 0.0f},
      {"back to the menu", 25.0f, [](GameManager& g) { g.BackToMenu(); }, 0.0f},
  };
  for (const Case& c : cases) {
    PlatformPrefs::SetFloat("Money", 100.0f);
    gm->StartGame();
    ASSERT_TRUE(gm->state().canMove) << c.name;
    sell->deltaMoney = c.earned;
    c.way(*gm);
    // Leaves time for any delayed part of the way back, since the menu and the cleared earnings
    // are checked only after it.
    e.RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(Money(), 100.0f + c.banked) << c.name;
    EXPECT_FALSE(gm->state().canMove) << c.name;
    EXPECT_FLOAT_EQ(sell->deltaMoney, 0.0f) << c.name << ": the run's earnings are cleared";
    EXPECT_TRUE(gm->_menu->activeSelf()) << c.name << ": back on the menu";
  }
}

TEST_F(GameManagerTest, EveryRunEndCountsARunAndAReturn) {
  // Both counters are compared with their values from before the run, so the test does not depend
  // on where they start. No frame runs after EndGame: the counting happens within the call.
  const int runs = PlatformPrefs::GetInt(GameManager::GAME_COUNT_PREF);
  const int returns = gm->ReturnCount();
  gm->StartGame();
  gm->EndGame();
  EXPECT_EQ(PlatformPrefs::GetInt(GameManager::GAME_COUNT_PREF), runs + 1);
  EXPECT_EQ(gm->ReturnCount(), returns + 1);
}

TEST_F(GameManagerTest, FinishingALevelCountsOnceAndTheFinishScreenBanksShownAmountPlusEarnings) {
  PlatformPrefs::SetFloat("Money", 50.0f);
  PlatformPrefs::SetFloat("MoneySpent", 300.0f);
  gm->StartGame();
  sell->deltaMoney = 0.0f;
  // Clears the spent money and raises the level within the call. With no earnings the screen
  // offers 200, which is not banked until Continue, so 50 becomes 250 at the end.
  gm->FinishLevel();
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 1);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("MoneySpent"), 0.0f);
  EXPECT_TRUE(gm->finised);
  EXPECT_TRUE(gm->state().windowActive);
  EXPECT_TRUE(gm->_finish->gameObject().activeSelf());
  EXPECT_EQ(gm->_finish->_moneyValue, 200) << "a level that earned nothing shows 200";

  // Re-entry: nothing counts twice, and no run can start or end.
  gm->FinishLevel();
  gm->OilLostOilRV();
  gm->EndGame();
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 1);
  EXPECT_FALSE(gm->_outOfOilRv->activeSelf());
  // The first run may have left this true. Forcing it to false makes the check after StartGame
  // show whether a new run was let through.
  gm->state().canMove = false;
  gm->StartGame();
  EXPECT_FALSE(gm->state().canMove) << "no new run on a finished level";

  // Read just before Continue, so the difference of 5 is what leaving the screen adds for one
  // level.
  const float points = PlatformPrefs::GetFloat("PrestigePoints");
  gm->_finish->Continue();
  EXPECT_FLOAT_EQ(Money(), 50.0f + 200.0f);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), points + 5.0f);
  EXPECT_EQ(PlatformPrefs::GetInt(FinishScreen::TOTAL_FINISHED_LEVELS), 1);
  e.Tick(kDt);
  EXPECT_EQ(scenesLoaded, 1) << "the next picture comes with a fresh scene";
}

// Both kinds of request go into one list, because two separate lists could not show which came
// first. The numbers are the enum values of the haptic and the sound.
TEST_F(GameManagerTest, AWinIsFeltBeforeItIsHeardAndRunningDryHeardFirst) {
  std::vector<std::string> order;
  RunEvents& run = RunEvents::Of(*gm);
  run.hapticRequested.Subscribe([&](HapticType t) { order.push_back("haptic " + std::to_string(int(t))); });
  run.uiSoundRequested.Subscribe([&](UISoundType t) { order.push_back("sound " + std::to_string(int(t))); });
  gm->StartGame();
  gm->OilLostOilRV();
  EXPECT_EQ(order, (std::vector<std::string>{"sound 2", "haptic 2"}));
  // Cleared before the tank is refilled, so the final comparison also requires that refilling asks
  // for no sound or haptic of its own.
  order.clear();
  gm->FIllTank(false);
  gm->FinishLevel();
  EXPECT_EQ(order, (std::vector<std::string>{"haptic 1", "sound 3"}));
}

// The better win screen's restart path asks the "after the level" steps in
// their fixed order, whichever registered first; with none applying the
// next level loads.
TEST_F(GameManagerTest, AfterAWinTheFirstStepThatAppliesTakesThePlayerOn) {
  // Steps are listed in the order they register, which in some cases is the reverse of the order
  // they must be asked in.
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> steps;  // order, applies
    std::string expected;                     // step taken, empty: the next level
  };
  const Case cases[] = {
      {"nobody registered", {}, ""},
      {"none applies", {{AfterLevel::kCity, false}, {AfterLevel::kDrawing, false}}, ""},
      {"the city before the drawing", {{AfterLevel::kDrawing, true}, {AfterLevel::kCity, true}}, "300"},
      {"the journey before all", {{AfterLevel::kCity, true}, {AfterLevel::kJourney, true}}, "100"},
      {"a step that does not apply passes on", {{AfterLevel::kChestRoom, false}, {AfterLevel::kDrawing, true}}, "400"},
  };
  Preloader::BetterWinScreen.IsEnabled = true;
  for (const Case& c : cases) {
    // Gives each case a new manager. Build has set gm again by the time the steps and events are
    // looked up through it.
    e.LoadSceneImmediate("GamePlay");
    e.RunFrames(2, kDt);
    std::string taken;
    AfterLevel& after = AfterLevel::Of(*gm);
    // In the city case the drawing (400) registers before the city (300), yet "300" is expected,
    // so the order number must decide.
    for (const auto& [order, applies] : c.steps)
      after.Add(order, std::to_string(order), [&taken, order = order, applies = applies] {
        // A step that returns true takes the player on and ends the search, while false hands over
        // to the next one. The name is noted only when the step applies.
        if (applies) taken = std::to_string(order);
        return applies;
      });
    int offered = 0;
    MessageCenter& hub = e.CreateGameObject("Hub").AddComponent<MessageCenter>();
    // Stands in for the end screen and refuses its offer at once, which sends the manager down the
    // path that asks the steps.
    hub.ShowEndScreen.Subscribe([&](EndScreenMode, std::function<void()>, std::function<void()> refuse) {
      ++offered;
      refuse();
    });
    // The load at the top of the loop was counted as well, so only loads from here on say anything
    // about this case.
    const int loadsBefore = scenesLoaded;
    RunEvents::Of(*gm).levelCompleted.Invoke();  // the bar is full
    EXPECT_EQ(offered, 1) << c.name;
    e.RunFrames(3, kDt);
    EXPECT_EQ(taken, c.expected) << c.name;
    // With no step taken, the next level may load a little later, so these cases get another 30
    // frames, half a second, before the count is compared.
    if (c.expected.empty()) {
      e.RunFrames(30, kDt);
      EXPECT_GT(scenesLoaded, loadsBefore) << c.name << ": the next level loads";
    }
  }
}

TEST_F(GameManagerTest, PrestigeResetsProgressAndTheNextRunEndReloadsWithoutCountingARun) {
  PlatformPrefs::SetFloat("Money", 900.0f);
  PlatformPrefs::SetInt("Level", 7);
  // The points given are added to the balance, here 0 + 12, while money and level go back to 0.
  // The flag it sets changes what the next FinishGame does.
  gm->Prestige(12);
  EXPECT_FLOAT_EQ(Money(), 0.0f);
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 0);
  EXPECT_EQ(PlatformPrefs::GetInt("__PrestigePerformed"), 1);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 12.0f);

  // Read after the prestige, so the comparison covers FinishGame alone. That call sees the flag,
  // clears it and reloads the scene in place of counting a run.
  const int runs = PlatformPrefs::GetInt(GameManager::GAME_COUNT_PREF);
  gm->FinishGame();
  EXPECT_EQ(PlatformPrefs::GetInt("__PrestigePerformed"), 0);
  EXPECT_EQ(PlatformPrefs::GetInt(GameManager::GAME_COUNT_PREF), runs);
  e.Tick(kDt);
  EXPECT_EQ(scenesLoaded, 1);
}

TEST_F(GameManagerTest, StartGameIsRefusedWhileAWindowIsOpen) {
  // An open window blocks a start on its own, even though no run is under way and the menu is
  // showing.
  gm->state().windowActive = true;
  gm->StartGame();
  EXPECT_FALSE(gm->state().canMove);
  EXPECT_TRUE(gm->_menu->activeSelf());
}

TEST_F(GameManagerTest, NegativeOrDamagedMoneyIsHandledAtSceneStart) {
  PlatformPrefs::SetFloat("Money", -40.0f);
  e.LoadSceneImmediate("GamePlay");
  e.RunFrames(2, kDt);
  EXPECT_FLOAT_EQ(Money(), 0.0f);
  // This fits in a float, whose largest value is about 3.4e38, but not in an int. Converting it
  // directly would be undefined behaviour, so the expected result is the largest int.
  PlatformPrefs::SetFloat("Money", 3.0e38f);
  EXPECT_EQ(GameManager::Instance()->Money(), std::numeric_limits<int>::max());
}

// Does without the fixture, which marks the first run as done before loading its scene. Here that
// mark must be absent at the first load.
TEST(GameManagerFirstRun, MoneyIsZeroedTwoFramesAfterTheVeryFirstStartOnly) {
  Preloader::ResetFeatureConfiguration();
  engine::Log::SetQuiet(true);
  testing::TempDataDir data;
  PlatformPrefs::SetFloat("Money", 75.0f);
  {
    // The inner block destroys the engine before the temporary directory declared above it.
    engine::Engine e;
    e.RegisterScene("GamePlay", [](engine::Scene& s) {
      s.engine().CreateGameObject("GameManager").AddComponent<GameManager>();
    });
    e.LoadSceneImmediate("GamePlay");
    // One tick still shows 75 and two more bring 0, which pins down the delay as well as the
    // result.
    e.Tick(kDt);
    EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 75.0f);
    e.RunFrames(2, kDt);
    EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 0.0f);
    EXPECT_TRUE(SteamSaveable::HasKey("FIRST_RUN_KEY"));
    PlatformPrefs::SetFloat("Money", 30.0f);
    e.LoadSceneImmediate("GamePlay");
    // Four frames are more than the three the first reset took, so a second reset would have shown
    // by now.
    e.RunFrames(4, kDt);
    EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 30.0f) << "later starts leave the money alone";
    e.Shutdown();
  }
}

}  // namespace
}  // namespace cubedig
