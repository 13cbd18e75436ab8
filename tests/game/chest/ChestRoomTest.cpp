// The chest room the gameplay scene builds, driven by its buttons: entering
// with and without enough keys, a whole visit with its refills, leaving,
// the continuation that runs once, the rewards (the pool, crediting with
// the shop's limits, the reveal), and the content checks at load.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/chest/Chest.h"
#include "game/chest/ChestArea.h"
#include "game/chest/ChestHidder.h"
#include "game/chest/ChestRewardTables.h"
#include "game/chest/ChestRoomAdapter.h"
#include "game/chest/ChestRoomKeysManager.h"
#include "game/chest/ChestRoomRewardsController.h"
#include "game/chest/ChestRoomView.h"
#include "game/chest/KeyArea.h"
#include "game/chest/SaveKeys.h"
#include "game/economy/Shop.h"
#include "game/economy/UIManager.h"
#include "game/excavator/InputController.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/Balances.h"
#include "game/scenes/GamePlayChest.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// Builds a small scene holding just the input, the shop, the main canvas and the keys manager, and
// plays visits to the chest room in it. Enter saves a number of keys and asks the manager for the
// room, handing it a continuation that counts into closed. OpenOne presses a closed chest and
// waits for its lid; when the keys run out, the room offers more keys and later a way to leave.
// Rewards wait in the room's _rewardsLeft and end up in the saved balances and upgrade levels. The
// last test needs no scene and checks the parsing of the reward tables.
constexpr float kDt = 1.0f / 60.0f;

// Small tables with easily traced sums: two cash defaults and one entry for each upgrade. With
// nine chests a visit draws eight rewards and adds the best one.
const char* kTables = R"({
  "keysMax": 3, "chestsMax": 9,
  "best": {"type": "Cash", "amount": 1000},
  "default": [{"type": "Cash", "amount": 10}, {"type": "Cash", "amount": 20}],
  "length": [{"type": "Length", "amount": 2}],
  "gas": [{"type": "Oil", "amount": 1}],
  "size": [{"type": "Size", "amount": 1}],
  "power": [{"type": "Power", "amount": 5}]
})";

// Keeps plain pointers into the scene that Build creates. They are valid from the scene's load in
// SetUp until the engine shuts down in TearDown.
class ChestRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    Preloader::ChestRoomConfig.IsEnabled = true;
    engine::Log::SetQuiet(true);
    input = &e.AddSystem<engine::InputSystem>();
    auto t = std::make_shared<ChestRewardTables>();
    std::string error;
    ASSERT_TRUE(ParseChestRewardTables(kTables, *t, error)) << error;
    tables = t;
    // The scene is built inside LoadSceneImmediate, so the tables must be parsed before it: Build
    // hands them to the room's prefab.
    e.RegisterScene("GamePlay", [this](engine::Scene&) { Build(); });
    e.LoadSceneImmediate("GamePlay");
    Frames(2);
    room = ChestRoomAdapter::Kept();
    ASSERT_NE(room, nullptr);
    view = room->chestRoomView.Get();
  }
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  void Build() {
    e.CreateGameObject("Input").AddComponent<InputController>();
    engine::GameObject& shopGo = e.CreateGameObject("Shop");
    shop = &shopGo.AddComponent<Shop>();
    // Three costs mean three purchases, so 3 is the last level of an upgrade. The pool and the
    // crediting tests rely on this limit.
    shop->longCosts = shop->oilCosts = shop->originalOilCosts = shop->powerCosts = shop->sizeCosts = {10, 20, 30};
    engine::GameObject& uiGo = e.CreateGameObject("UIManager");
    auto& ui = uiGo.AddComponent<UIManager>();
    mainCanvas = &e.CreateGameObject("MainCanvas");
    ui.MainCanvas = mainCanvas;
    engine::GameObject& keysGo = e.CreateGameObject("ChestRoomKeysManager");
    // The object is off while the manager is added, so that it does not wake before its panel is
    // set. Switching it on afterwards lets it start with the prefab in place.
    keysGo.SetActive(false);
    keys = &keysGo.AddComponent<ChestRoomKeysManager>();
    keys->_chestRoomPanel = ChestRoomPrefab(tables);
    keysGo.SetActive(true);
  }

  void Frames(int n) { e.RunFrames(n, kDt); }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  std::vector<Chest*> Chests() const {
    std::vector<Chest*> out;
    // Skips empty references and chests that are switched off, so the size of the result is the
    // number of chests the visit uses.
    for (const auto& ref : view->chestArea->chests)
      if (Chest* c = ref.Get(); c && c->gameObject().activeSelf()) out.push_back(c);
    return out;
  }
  // Gives the first closed chest in the area's order, or null once all are open. OpenOne uses the
  // same choice, so a test can call this first to learn which chest will open.
  Chest* Closed() const {
    for (Chest* c : Chests())
      if (c->IsAvailable()) return c;
    return nullptr;
  }
  // An unset button counts as hidden, and so does a button whose own switch is on inside a hidden
  // room.
  bool Shown(const engine::Ref<engine::Button>& b) const { return b && b->gameObject().activeInHierarchy(); }
  // Three keys are the price of entry in these tables, so the default just suffices. The saved
  // number is overwritten, not added to.
  void Enter(int held = 3) {
    PlatformPrefs::SetInt(ChestKeys::TotalCollectedKey, held);
    keys->TryOpenChestRoom([this] { ++closed; });
    Frames(1);
  }
  // Clicks a closed chest and lets its lid come up.
  void OpenOne() {
    Chest* c = Closed();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->_button);
    c->_button->Press();
    Seconds(0.6f);
  }

  void Press(int action) {
    input->virtualInput().Press(action);
    Frames(1);
  }

  testing::TempDataDir data;
  engine::Engine e{3};
  engine::InputSystem* input = nullptr;
  std::shared_ptr<const ChestRewardTables> tables;
  Shop* shop = nullptr;
  engine::GameObject* mainCanvas = nullptr;
  ChestRoomKeysManager* keys = nullptr;
  ChestRoomAdapter* room = nullptr;
  ChestRoomView* view = nullptr;
  int closed = 0;
};

TEST_F(ChestRoomTest, TooFewKeysGoOnAtOnceAndKeepTheKeys) {
  // One key short: the continuation must run at once, since the game would otherwise wait for a
  // room that never opens.
  Enter(2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(PlatformPrefs::GetInt(ChestKeys::TotalCollectedKey), 2);
  EXPECT_FALSE(room->IsShown());
}

TEST_F(ChestRoomTest, AWholeVisitTakesTheInitialKeysAndTwoRefills) {
  Enter(4);
  // One more than needed: all are spent on entering.
  EXPECT_EQ(PlatformPrefs::GetInt(ChestKeys::TotalCollectedKey), 0);
  ASSERT_TRUE(room->IsShown());
  EXPECT_FALSE(mainCanvas->activeSelf()) << "the main canvases make way for the room";
  ASSERT_EQ(Chests().size(), 9u);
  EXPECT_EQ(view->keyArea->LitCount(), 3);
  EXPECT_FALSE(Shown(room->rvButton));
  EXPECT_FALSE(Shown(room->noThanksButton));
  // Nine rewards for nine chests, so no chest can come up empty and none is left over at the end.
  ASSERT_EQ(room->_rewardsLeft.size(), 9u) << "eight drawn and the best";

  // What the visit will pay.
  float cash = 0;
  std::map<std::string, int> stages;
  // The draw is random, so the expected pay is added up from the list itself before the first
  // chest takes anything from it.
  for (const RewardInfo& r : room->_rewardsLeft) {
    if (r.rewardType == RewardType::Cash) cash += static_cast<float>(r.amount);
    const char* key = r.rewardType == RewardType::Length ? "Long"
                      : r.rewardType == RewardType::Oil  ? "Oil"
                      : r.rewardType == RewardType::Power ? "Power"
                      : r.rewardType == RewardType::Size  ? "Size"
                                                          : nullptr;
    if (key) stages[key] += r.amount;
  }
  const float moneyBefore = Balances::Money();

  int refills = 0;
  // Three rounds of three keys open the nine chests. The last round stops before the refill
  // checks, because with no chest left there is nothing to sell keys for.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) OpenOne();
    if (round == 2) break;
    EXPECT_EQ(view->keyArea->LitCount(), 0);
    EXPECT_TRUE(Shown(room->rvButton)) << round;
    EXPECT_FALSE(Shown(room->noThanksButton)) << "no thanks comes later";
    Seconds(1.6f);
    EXPECT_TRUE(Shown(room->noThanksButton));
    room->rvButton->Press();
    ++refills;
    Frames(1);
    EXPECT_EQ(view->keyArea->LitCount(), 3);
    EXPECT_FALSE(Shown(room->rvButton));
    EXPECT_FALSE(Shown(room->noThanksButton));
  }
  EXPECT_EQ(refills, 2);
  EXPECT_EQ(Closed(), nullptr);
  EXPECT_TRUE(room->_rewardsLeft.empty());
  EXPECT_EQ(closed, 0) << "the room waits a second after the last chest";
  // Passes the one second the room stays up after the last chest.
  Seconds(1.2f);
  EXPECT_FALSE(room->IsShown());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(mainCanvas->activeSelf());
  EXPECT_FLOAT_EQ(Balances::Money(), moneyBefore + cash);
  // Stages never go past the shop's three levels.
  for (const auto& [key, amount] : stages) EXPECT_EQ(PlatformPrefs::GetInt(key), std::min(amount, 3)) << key;
}

TEST_F(ChestRoomTest, LeavingRunsTheContinuationOnce) {
  Enter();
  for (int i = 0; i < 3; ++i) OpenOne();
  Seconds(1.6f);
  ASSERT_TRUE(Shown(room->noThanksButton));
  // The press closes the room within the call, so the checks follow without a frame in between.
  room->noThanksButton->Press();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(room->IsShown());
  // Whatever else would close the room (a stray close, the last chest's
  // routine) finds it closed.
  room->Hide();
  room->OnNoThanksClicked();
  // Outlasts the one-second delay of the closing routine, so a late second run of the continuation
  // would be counted.
  Seconds(2.0f);
  EXPECT_EQ(closed, 1);
}

TEST_F(ChestRoomTest, OneOpeningGivesOneRewardAndAVisitStartsWithFreshKeys) {
  Enter();
  Chest* chest = Closed();
  OpenOne();
  const size_t left = room->_rewardsLeft.size();
  EXPECT_EQ(left, 8u);
  // The animation's event again, and a click on the open chest.
  chest->OnOpened();
  chest->OnClick();
  EXPECT_EQ(room->_rewardsLeft.size(), left);
  EXPECT_EQ(view->keyArea->LitCount(), 2);

  room->Hide();  // two keys still lit
  EXPECT_EQ(closed, 1);
  Enter();
  EXPECT_EQ(view->keyArea->LitCount(), 3);
  // The room is kept and used again, so a second visit must reuse the three key pictures, not add
  // three more to them.
  EXPECT_EQ(view->keyArea->keys.size(), 3u);
  EXPECT_EQ(Chests().size(), 9u);
  EXPECT_EQ(Closed(), Chests().front()) << "every chest is closed again";
  EXPECT_FALSE(chest->_chestHidder) << "the last visit's reveal is gone";
}

TEST_F(ChestRoomTest, ASingleItemShowsBigAndAnAmountShowsItsNumber) {
  Enter();
  // Two known rewards replace the random ones. They are handed out from the front, so the first
  // chest gets the size upgrade and the second the cash.
  room->_rewardsLeft = {{RewardType::Size, nullptr, 1}, {RewardType::Cash, nullptr, 250}};
  Chest* first = Closed();
  OpenOne();
  Chest* second = Closed();
  OpenOne();
  ASSERT_TRUE(first->_chestHidder && second->_chestHidder);
  // The lid is up on an opened chest and still down on a closed one.
  auto lid = [](Chest* c) { return c->transform().Find("Shake/Lid")->localEulerAngles().z; };
  EXPECT_NEAR(lid(first), 26.0f, 0.5f);
  // The tolerance is wide, but it still ends far below the 26 degrees of an open lid.
  EXPECT_NEAR(lid(Closed()), 0.0f, 6.5f);
  EXPECT_FALSE(first->_chestHidder->text) << "the big picture has no number";
  EXPECT_EQ(first->_content.rewardType, RewardType::Size);
  ASSERT_TRUE(second->_chestHidder->text);
  EXPECT_EQ(second->_chestHidder->text->text(), "250");
}

TEST_F(ChestRoomTest, AControllerAloneGetsThroughTheRoom) {
  namespace A = engine::InputAction;
  Enter();
  std::vector<Chest*> chests = Chests();
  ASSERT_TRUE(chests[0]->focusFrame);
  EXPECT_TRUE(chests[0]->focusFrame->activeSelf()) << "the first chest is chosen";
  Press(A::Right);
  Press(A::Down);
  // The chests stand in rows of three: right goes from 0 to 1, and down adds 3, which gives 4.
  EXPECT_TRUE(chests[4]->focusFrame->activeSelf());
  EXPECT_FALSE(chests[0]->focusFrame->activeSelf());
  Press(A::Action);
  Seconds(0.6f);
  EXPECT_FALSE(chests[4]->IsAvailable());
  // The choice moves off the opened chest.
  Press(A::Left);
  EXPECT_TRUE(chests[3]->focusFrame->activeSelf());
  Press(A::Action);
  Seconds(0.6f);
  // Pressed without steering. The choice has moved on to a closed chest by itself, or the third
  // key would still be lit.
  Press(A::Action);
  Seconds(0.6f);
  EXPECT_EQ(view->keyArea->LitCount(), 0);
  ASSERT_TRUE(Shown(room->rvButton));
  Press(A::X);
  EXPECT_EQ(view->keyArea->LitCount(), 3) << "X takes more keys";
  for (int i = 0; i < 3; ++i) {
    Press(A::Action);
    Seconds(0.6f);
  }
  Seconds(1.6f);
  ASSERT_TRUE(Shown(room->noThanksButton));
  // Back stands for the no-thanks button and works now that the button has appeared.
  Press(A::Back);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(room->IsShown());
}

TEST_F(ChestRoomTest, ThePoolOffersUpgradesOnlyBelowTheShopsLastLevel) {
  ChestRoomRewardsController& rewards = *room->rewards;
  auto count = [](const std::vector<RewardInfo>& list, RewardType t) {
    return std::count_if(list.begin(), list.end(), [t](const RewardInfo& r) { return r.rewardType == t; });
  };
  // Level 3 is past the last of the three costs, so no upgrade can be offered and cash has to fill
  // the pool.
  for (const char* key : {"Long", "Oil", "Power", "Size"}) PlatformPrefs::SetInt(key, 3);
  std::vector<RewardInfo> pool = rewards.Pool();
  // Defaults are added in whole rounds of two until there are at least nine: 2, 4, 6, 8, then 10.
  EXPECT_EQ(pool.size(), 10u) << "the two defaults again and again until nine";
  EXPECT_EQ(count(pool, RewardType::Cash), 10);
  std::vector<RewardInfo> drawn = rewards.GetRewards();
  EXPECT_EQ(drawn.size(), 8u);
  EXPECT_EQ(count(drawn, RewardType::Cash), 8);

  // One level is left to buy, so the single length entry comes back while the other upgrades stay
  // out.
  PlatformPrefs::SetInt("Long", 2);
  pool = rewards.Pool();
  EXPECT_EQ(count(pool, RewardType::Length), 1);
  EXPECT_EQ(count(pool, RewardType::Oil), 0);
  // Never fewer than one round of defaults, even when the pool is full.
  for (const char* key : {"Long", "Oil", "Power", "Size"}) PlatformPrefs::SetInt(key, 0);
  rewards.DefaultRewardsItems.resize(1);
  // Makes ten length entries, more than the nine needed, yet the one default must still be added.
  for (int i = 0; i < 9; ++i) rewards.LengthRewardItems.push_back({RewardType::Length, nullptr, 1});
  pool = rewards.Pool();
  EXPECT_EQ(count(pool, RewardType::Cash), 1);
}

TEST_F(ChestRoomTest, CreditingKeepsStagesWithinTheShop) {
  struct Case {
    RewardType type;
    const char* key;
    int before, amount, after;
  };
  // Power starts at 2 and is given 5, which would make 7 and is cut to 3. Oil is already at 3 and
  // stays there, while length and size have room for the whole amount.
  const Case cases[] = {
      {RewardType::Length, "Long", 0, 2, 2},
      {RewardType::Power, "Power", 2, 5, 3},
      {RewardType::Oil, "Oil", 3, 1, 3},
      {RewardType::Size, "Size", 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PlatformPrefs::SetInt(c.key, c.before);
    CreditReward(e.activeScene(), {c.type, nullptr, c.amount});
    EXPECT_EQ(PlatformPrefs::GetInt(c.key), c.after);
  }
  CreditReward(e.activeScene(), {RewardType::Cash, nullptr, 75});
  EXPECT_FLOAT_EQ(Balances::Money(), 75.0f);
}

TEST(ChestContentTest, TheShippedTablesLoadAndBadOnesAreRefused) {
  ChestRewardTables shipped;
  std::string error;
  ASSERT_TRUE(LoadChestRewardTables(SceneKit::ContentPath("chest/rewards.json"), shipped, error)) << error;
  EXPECT_FALSE(shipped.defaults.empty());
  EXPECT_LE(shipped.chestsMax, 9);

  // Both fragments are valid by themselves, so a document built from them fails for the one thing
  // added or left out.
  const std::string best = R"("best": {"type": "Cash", "amount": 5})";
  const std::string defaults = R"("default": [{"type": "Cash", "amount": 1}])";
  const std::pair<std::string, const char*> bad[] = {
      {"{" + best + "," + defaults + R"(, "chestsMax": 10})", "\"chestsMax\" must be between 1 and 9"},
      {"{" + best + "," + defaults + R"(, "chestsMax": 0})", "\"chestsMax\" must be between 1 and 9"},
      {"{" + best + "," + defaults + R"(, "keysMax": 0})", "\"keysMax\" must be between 1 and 9"},
      {"{" + best + R"(, "default": []})", "\"default\" must hold at least one reward"},
      {"{" + best + "}", "\"default\" must hold at least one reward"},
      {"{" + defaults + "}", "\"best\" (the reward shown in advance) is missing"},
      {"{" + best + R"(, "default": [{"type": "Gold", "amount": 1}]})", "default[0]: unknown reward type \"Gold\""},
      {"{" + best + R"(, "default": [{"type": "Cash", "amount": 0}]})",
       "default[0]: the amount must be between 1 and 1000000000"},
      {"{" + best + "," + defaults + R"(, "length": {}})", "\"length\" must be a list"},
      {"[1, 2]", "not a JSON object"},
      {"{", "not a JSON object"},
  };
  for (const auto& [json, message] : bad) {
    SCOPED_TRACE(json);
    ChestRewardTables t;
    std::string why;
    EXPECT_FALSE(ParseChestRewardTables(json, t, why));
    // The whole message is compared, so rewording one in the parser means changing it here too.
    // Messages about a list entry name the list and the position, such as default[0].
    EXPECT_EQ(why, message);
  }
  // Cleared first, so the text compared below can only come from this call. A file that cannot be
  // read is reported with its path in front.
  error.clear();
  EXPECT_FALSE(LoadChestRewardTables("/nonexistent/rewards.json", shipped, error));
  EXPECT_EQ(error, "/nonexistent/rewards.json: cannot be read");
}

}  // namespace
}  // namespace cubedig
