// Prestige: the offer the panel computes from money owned plus spent, the
// reset it performs, its two pages and their buttons, the controller, and
// the balance counter that follows every change. A menu world with the game
// manager, the shop, the inventory, the interface groups, the panel and the
// counter.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputActions.h"
#include "engine/ui/Label.h"
#include "game/inventory/InventoryManager.h"
#include "game/prestige/PrestigePanel.h"
#include "game/prestige/PrestigePointsCounter.h"
#include "game/economy/Shop.h"
#include "game/run/RunEvents.h"
#include "game/flow/GameManager.h"
#include "game/economy/UIManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

namespace A = engine::InputAction;

// Drives the prestige flow in a small menu world built in code, with no scene file. Build wires
// the shop, manager, panel, interface and counter to one another, so the later helpers and tests
// rely on the constructor having loaded it. Tests set the two balances, open the panel through the
// manager, then act by button, by direct call or by controller. Results are read from the save
// store, the manager's state and the objects' active flags. The two click counts tell which menu
// entry, if any, the panel passed control to.
class PrestigeTest : public testing::MenuFixture {
 protected:
  // The preferences are written before the load, so the components already find them when they
  // start. The two frames let the new scene settle before a test body looks at it.
  PrestigeTest() {
    Preloader::ResetFeatureConfiguration();
    PlatformPrefs::SetBool("FIRST_RUN_KEY", true);
    Load("GamePlay", [this](engine::Engine& e) { Build(e); });
    Frames(2);
  }
  // The shutdown happens in this body, before the members below are destroyed, because the
  // addresses of the click counts were handed to MakeEntry.
  ~PrestigeTest() override {
    engine.Shutdown();
  }

  void Build(engine::Engine& e) {
    auto item = std::make_shared<Item>();
    item->ID = "TREADMILL";
    item->ItemType = ItemType::Upgrade;
    e.CreateGameObject("Inventory").AddComponent<InventoryManager>().AllItems = {item};

    engine::GameObject& shopGo = e.CreateGameObject("Shop");
    shop = &shopGo.AddComponent<Shop>();
    // The arrays hold the addresses of the shop's own reference fields, so the loop fills those
    // fields directly. Both arrays must keep the same order: long, oil, power, size.
    engine::Ref<engine::Button>* buttons[4] = {&shop->longButton, &shop->oilButton, &shop->powerButton,
                                               &shop->sizeButton};
    engine::Ref<engine::Label>* labels[4] = {&shop->longCost, &shop->oilCost, &shop->powerCost, &shop->sizeCost};
    for (int i = 0; i < 4; ++i) {
      *buttons[i] = &e.CreateGameObject("Button", &shopGo.transform()).AddComponent<engine::Button>();
      *labels[i] = &e.CreateGameObject("Cost", &shopGo.transform()).AddComponent<engine::Label>();
    }
    // The chain gives all four upgrades the same three prices.
    shop->longCosts = shop->oilCosts = shop->powerCosts = shop->sizeCosts = {10, 20, 30};

    // The panel first: its controller handling must not depend on running
    // after the menu's shortcuts.
    engine::GameObject& panelGo = e.CreateGameObject("PrestigePanel", &canvas->transform());
    panel = &panelGo.AddComponent<PrestigePanel>();
    panel->mainPanel = &e.CreateGameObject("MainPanel", &panelGo.transform());
    panel->congratulationsPanel = &e.CreateGameObject("CongratulationsPanel", &panelGo.transform());
    panel->prestigePointsTxt = &e.CreateGameObject("Points", &panelGo.transform()).AddComponent<engine::Label>();
    panel->prestigeBtn = MakeEntry("PrestigeNow").btn;
    panel->closeBtn = MakeEntry("Close").btn;
    panel->shopBtn = MakeEntry("Shop").btn;
    panel->continueBtn = MakeEntry("Continue").btn;
    // Sits beside the panel under the canvas, not inside it. Its active flag therefore changes
    // only if something switches it on purpose, which is what the opening and closing tests look
    // for.
    powerUps = &e.CreateGameObject("PowerUps", &canvas->transform());
    panel->powerUps = powerUps;

    engine::GameObject& managerGo = e.CreateGameObject("Manager");
    gm = &managerGo.AddComponent<GameManager>();
    // The manager gets the panel component, and the interface below gets the game object that
    // carries it. Both must lead to the same panel.
    gm->prestigePanel = panel;

    ui = &e.CreateGameObject("UIManager").AddComponent<UIManager>();
    ui->playBtn = MakeEntry("Play", &playClicks).btn;
    ui->prestigeBtn = MakeEntry("Prestige").btn;
    ui->skinsBtn = MakeEntry("Skins").btn;
    ui->upgradesBtn = MakeEntry("Upgrades", &upgradesClicks).btn;
    ui->FuelIndicator = &e.CreateGameObject("Fuel", &canvas->transform());
    ui->prestigePanel = &panelGo;

    engine::GameObject& counterGo = e.CreateGameObject("Counter", &canvas->transform());
    counter = &counterGo.AddComponent<PrestigePointsCounter>();
    counter->text = &counterGo.AddComponent<engine::Label>();
  }

  // The two halves live in different places: owned money goes straight to the save store, spent
  // money through the manager. The manager must exist, so this works only once the scene is
  // loaded.
  void Balances(float money, int spent) {
    PlatformPrefs::SetFloat("Money", money);
    gm->SetMoneySpent(spent);
  }
  // Runs two frames, so that the menu's own shortcuts also get a turn after the panel has reacted.
  // A press that leaked through would show up in the click counts.
  void Press(int action) {
    pad().Press(action);
    Frames(2);
  }
  // Looks at the object's own flag and ignores its parents, so a page can count as shown inside a
  // closed panel. Tests that care about both check both. Null counts as hidden.
  bool Shown(engine::Component* c) const { return c && c->gameObject().activeSelf(); }
  bool Shown(engine::GameObject* go) const { return go && go->activeSelf(); }
  std::vector<engine::Button*> MenuButtons() const {
    return {ui->playBtn.Get(), ui->prestigeBtn.Get(), ui->skinsBtn.Get(), ui->upgradesBtn.Get()};
  }
  std::string CounterText() const { return counter->text->text(); }

  GameManager* gm = nullptr;
  Shop* shop = nullptr;
  UIManager* ui = nullptr;
  PrestigePanel* panel = nullptr;
  PrestigePointsCounter* counter = nullptr;
  engine::GameObject* powerUps = nullptr;
  int playClicks = 0;
  int upgradesClicks = 0;
};

// Opens the panel once per pair of balances and compares the stored offer, its label and the state
// of the button, which may be pressed only when there is something to gain.
TEST_F(PrestigeTest, TheOfferIsOnePointPerFull1000OwnedOrSpentAboveExactly1000) {
  struct Case {
    float money;
    int spent;
    int points;
  };
  // The sum is cut to whole thousands, but a sum of exactly 1000 still gives nothing: 500 + 501 =
  // 1001 gives 1, while 1000 + 0 gives 0. 12345 + 700 = 13045 gives 13. In the last row the sum is
  // 4,000,000,000, beyond a 32-bit int, and gives 4,000,000.
  const Case cases[] = {
      {0.0f, 0, 0},       {1000.0f, 0, 0},   {0.0f, 1000, 0},    {1001.0f, 0, 1},
      {2999.0f, 0, 2},    {500.0f, 501, 1},  {999.9f, 1, 0},     {12345.0f, 700, 13},
      // Two huge balances must not overflow into a negative offer.
      {2.0e9f, 2000000000, 4000000},
  };
  for (const Case& c : cases) {
    Balances(c.money, c.spent);
    gm->ShowPrestigePanel();
    const std::string label = std::to_string(c.money) + " + " + std::to_string(c.spent);
    EXPECT_EQ(panel->points, c.points) << label;
    EXPECT_EQ(panel->prestigePointsTxt->text(), std::to_string(c.points)) << label;
    EXPECT_EQ(panel->prestigeBtn->interactable(), c.points > 0) << label;
    // All rows share one panel, so it is closed again and the next opening has to compute a new
    // offer.
    panel->Close();
  }
  // The largest sum divided by 1000 is still far above what an int holds, so the result stops at
  // the int maximum.
  EXPECT_EQ(PrestigePanel::PointsFor(std::numeric_limits<int64_t>::max()), std::numeric_limits<int>::max());
}

// The same set of objects is checked in both directions: what the opening hides, the close button
// must show again, and the manager's window flag follows.
TEST_F(PrestigeTest, OpeningHidesTheMenuAndClosingBringsItBack) {
  Balances(5000.0f, 0);
  gm->ShowPrestigePanel();
  EXPECT_TRUE(gm->state().windowActive);
  EXPECT_TRUE(Shown(panel));
  EXPECT_TRUE(Shown(panel->mainPanel.Get()));
  EXPECT_FALSE(Shown(panel->congratulationsPanel.Get()));
  EXPECT_FALSE(Shown(powerUps));
  for (engine::Button* c : MenuButtons())
    EXPECT_FALSE(Shown(c)) << c->gameObject().name();
  EXPECT_FALSE(Shown(ui->FuelIndicator.Get()));

  panel->closeBtn->Press();
  EXPECT_FALSE(gm->state().windowActive);
  EXPECT_FALSE(Shown(panel));
  EXPECT_TRUE(Shown(powerUps));
  for (engine::Button* c : MenuButtons())
    EXPECT_TRUE(Shown(c)) << c->gameObject().name();
  EXPECT_TRUE(Shown(ui->FuelIndicator.Get()));
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 5000.0f) << "closing takes nothing";
}

// 12345 + 700 = 13045 offers 13 points, which are added to the 7 already owned, giving 20. Level
// and upgrades start above zero so that their reset is visible.
TEST_F(PrestigeTest, TakingTheOfferResetsProgressForThePoints) {
  Balances(12345.0f, 700);
  PlatformPrefs::SetInt("Level", 4);
  for (const char* key : {"Long", "Oil", "Power", "Size"}) PlatformPrefs::SetInt(key, 2);
  PlatformPrefs::SetFloat("PrestigePoints", 7.0f);
  gm->ShowPrestigePanel();
  // Must exist before the press, because the first line logged during the press is the one
  // examined.
  engine::LogCapture log;
  panel->prestigeBtn->Press();

  // Fatal, since front() on an empty list is undefined.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().front().text, "Prestige");
  EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 20.0f);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 0.0f);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("MoneySpent"), 0.0f);
  // The spent amount is held both in the save store and in the manager's state, and the reset has
  // to clear the two together.
  EXPECT_EQ(gm->state().moneySpent, 0);
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 0);
  for (const char* key : {"Long", "Oil", "Power", "Size"}) EXPECT_EQ(PlatformPrefs::GetInt(key), 0) << key;
  EXPECT_EQ(PlatformPrefs::GetInt("__PrestigePerformed"), 1);

  // The congratulations page replaces the offer; the window stays open.
  EXPECT_FALSE(panel->mainPanelOpened);
  EXPECT_FALSE(Shown(panel->mainPanel.Get()));
  EXPECT_TRUE(Shown(panel->congratulationsPanel.Get()));
  EXPECT_TRUE(gm->state().windowActive);

  // The offer is gone: no second grant for the same reset.
  panel->Prestige();
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 20.0f);

  // The next opening computes the offer from the reset balances.
  panel->continueBtn->Press();
  // After the reset, owned and spent are both zero, so the new offer is 0 and its button is
  // disabled. The first page must also be back in place of the congratulations.
  gm->ShowPrestigePanel();
  EXPECT_EQ(panel->points, 0);
  EXPECT_FALSE(panel->prestigeBtn->interactable());
  EXPECT_TRUE(Shown(panel->mainPanel.Get()));
  EXPECT_FALSE(Shown(panel->congratulationsPanel.Get()));
}

// With exactly 1000 the offer is 0. Prestige() is called directly, past the disabled button, so it
// is the method itself that has to refuse.
TEST_F(PrestigeTest, NothingOnOfferTakesNothing) {
  Balances(1000.0f, 0);
  PlatformPrefs::SetInt("Level", 3);
  gm->ShowPrestigePanel();
  panel->Prestige();
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 3);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 1000.0f);
  // Checks that the key is absent, not just zero: a refused prestige must not write the mark at
  // all.
  EXPECT_FALSE(PlatformPrefs::HasKey("__PrestigePerformed"));
  EXPECT_TRUE(Shown(panel->mainPanel.Get()));
}

// 3000 gives 3 points, so the offer can be taken and the congratulations page with its shop button
// comes up. That button closes the panel and clicks the upgrades entry once.
TEST_F(PrestigeTest, TheShopButtonClosesAndOpensTheMachineList) {
  Balances(3000.0f, 0);
  gm->ShowPrestigePanel();
  panel->prestigeBtn->Press();
  panel->shopBtn->Press();
  EXPECT_FALSE(Shown(panel));
  EXPECT_FALSE(gm->state().windowActive);
  EXPECT_TRUE(Shown(powerUps));
  EXPECT_EQ(upgradesClicks, 1);
  EXPECT_EQ(playClicks, 0);
}

// Follows one controller through both pages. X takes the offer on the first page and acts as the
// shop button on the second, while Back only closes. The click counts keep running across the
// whole test.
TEST_F(PrestigeTest, ControllerXTakesTheOfferThenLeadsToTheMachinesAndBackCloses) {
  Balances(4200.0f, 0);
  gm->ShowPrestigePanel();
  Press(A::X);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 4.0f);
  EXPECT_TRUE(Shown(panel->congratulationsPanel.Get()));
  EXPECT_TRUE(Shown(panel));

  Press(A::X);
  EXPECT_FALSE(Shown(panel));
  EXPECT_FALSE(gm->state().windowActive);
  EXPECT_EQ(upgradesClicks, 1);
  EXPECT_EQ(playClicks, 0) << "the press that closed the panel must not also start a run";
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 4.0f);

  // Back closes either page without taking anything.
  Balances(9000.0f, 0);
  // The first opening is left with Back and keeps all 9000. The second takes the offer with X,
  // adding 9 to the 4 points from before, which makes 13. Back then leaves the congratulations
  // page without another upgrades click, so that count stays at 1.
  gm->ShowPrestigePanel();
  Press(A::Back);
  EXPECT_FALSE(Shown(panel));
  EXPECT_FALSE(gm->state().windowActive);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 9000.0f);
  gm->ShowPrestigePanel();
  Press(A::X);
  Press(A::Back);
  EXPECT_FALSE(Shown(panel));
  EXPECT_EQ(upgradesClicks, 1);
  EXPECT_EQ(playClicks, 0);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 13.0f);
}

// 800 is below the first point, so X must neither turn the page nor fall through to the upgrades
// entry.
TEST_F(PrestigeTest, ControllerXWithNothingOnOfferKeepsTheOffer) {
  Balances(800.0f, 0);
  gm->ShowPrestigePanel();
  Press(A::X);
  EXPECT_TRUE(Shown(panel->mainPanel.Get()));
  EXPECT_TRUE(panel->mainPanelOpened);
  EXPECT_EQ(upgradesClicks, 0);
}

TEST_F(PrestigeTest, TheCounterShowsTheNewBalanceTheFrameAfterAnyChange) {
  EXPECT_EQ(CounterText(), "0") << "a fresh counter draws even a zero balance";
  InventoryManager* inventory = InventoryManager::Instance();
  ASSERT_NE(inventory, nullptr);
  struct Case {
    const char* who;
    std::function<void()> change;
    const char* shown;
  };
  // The rows run in order on one balance: 0 + 12 = 12, 12 - 5 = 7, 7 + 50 = 57. The two direct
  // writes replace the balance, and the fraction is cut toward zero, so 12.9 shows 12 and -3.5
  // shows -3. The last row adds 6 points to -3.5 and shows 2.5 as 2. Moving a row changes what the
  // later ones must show.
  const Case cases[] = {
      {"the inventory adds", [&] { inventory->AddPrestigePoints(12.0f); }, "12"},
      {"the inventory spends", [&] { inventory->SpendPrestigePoints(5.0f); }, "7"},
      {"the video reward", [&] { counter->Addpoint_1(); }, "57"},
      {"the save store directly, truncated", [] { PlatformPrefs::SetFloat("PrestigePoints", 12.9f); }, "12"},
      {"an overspent balance", [] { PlatformPrefs::SetFloat("PrestigePoints", -3.5f); }, "-3"},
      {"a prestige", [&] {
         Balances(6000.0f, 0);
         gm->ShowPrestigePanel();
         panel->Prestige();
       },
       "2"},
  };
  for (const Case& c : cases) {
    c.change();
    // A single frame is the longest the label may lag behind the balance, whoever changed it.
    Frames(1);
    EXPECT_EQ(CounterText(), c.shown) << c.who;
  }
}

TEST_F(PrestigeTest, ThePointVideoHandsTheBridgeAFiftyPointReward) {
  counter->PointBullet();  // no ad bridge in this scene: nothing happens
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 0.0f);

  std::string asked;
  std::function<void()> reward;
  // The subscriber plays the part of the ad bridge. It keeps the callback without running it,
  // which lets the test look at the balance between the request and the reward.
  RunEvents::Of(*counter).rewardedVideoRequested.Subscribe([&](const char* name, std::function<void()> r) {
    asked = name;
    reward = std::move(r);
  });
  counter->PointBullet();
  EXPECT_EQ(asked, "point1");
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 0.0f) << "granted only when the bridge runs it";
  // Fatal, because calling an empty std::function throws.
  ASSERT_TRUE(reward);
  reward();
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints"), 50.0f);
}

}  // namespace
}  // namespace cubedig
