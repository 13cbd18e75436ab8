// The selling zone: coin values and both multipliers, the coin pools,
// gems, cubes falling in, the pickup multiplier and the run-money offer.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/run/RunEvents.h"
#include "game/excavator/Sell.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

// Builds a Sell by hand from small stand-alone objects and checks what it pays, shows and resets.
// AddSell fills in the references, the first frame lets Sell build its pools, and only then do the
// tests call EarnCoin or drop cubes. Kinds 1 to 5 add to deltaMoney, the money of the run, whereas
// kind 6 goes straight to the saved values in PlatformPrefs. The run multiplier depends on owned
// items and boosts, and the pickup multiplier X is kept apart from it.
engine::Prefab CoinPrefab(const char* name) {
  return {name, [](engine::GameObject& root) {
            root.AddComponent<engine::Rigidbody2D>();
            root.AddComponent<engine::CircleCollider2D>(0.2f);
            root.engine().CreateGameObject("Value", &root.transform()).AddComponent<engine::WorldLabel>().text = "?";
          }};
}

// Puts the label on a child of the parent, so hiding the parent hides the text too, and a test can
// find it again as child 0.
engine::Label& AddLabel(engine::Engine& e, engine::GameObject& parent) {
  engine::GameObject& go = e.CreateGameObject("Text", &parent.transform());
  go.AddComponent<engine::RectTransform>();
  return go.AddComponent<engine::Label>();
}

// The pointers are null until AddSell has run, so it comes first in each test, before Shown or any
// use of sell.
class SellTest : public FuelSellWorld {
 protected:
  // Wires everything before the caller runs a frame, because the start of Sell builds the coins
  // from these prefabs and reads the multiplier item.
  Sell& AddSell() {
    engine::GameObject& go = e.CreateGameObject("Sell");
    go.transform().SetPosition({0, 0, 0});
    auto& zone = go.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f, 1.0f, 2.0f));
    // A trigger reports cubes that enter it without blocking their fall.
    zone.SetIsTrigger(true);
    sell = &go.AddComponent<Sell>();
    sell->_quater = CoinPrefab("Quarter");
    sell->_half = CoinPrefab("Half");
    sell->_one = CoinPrefab("One");
    sell->_three = CoinPrefab("Three");
    sell->_five = CoinPrefab("Five");
    sell->_twenty = CoinPrefab("Gem coin");
    engine::GameObject& spawn = e.CreateGameObject("Spawn");
    spawn.transform().SetPosition({0, -3, 0});
    sell->_spawnPoint = spawn.transform();
    sell->MultiplierUpgrade = ItemOf("MULTIPLIER");
    multiplierObject = &e.CreateGameObject("Multiplier");
    sell->_MultiplierObject = *multiplierObject;
    sell->_MultiplierAnim = *multiplierObject;
    sell->_MultiplierText = AddLabel(e, *multiplierObject);
    xText = &e.CreateGameObject("XText");
    AddLabel(e, *xText);
    // Starts hidden, so a later check that it is active proves that the pickup multiplier switched
    // it on.
    xText->SetActive(false);
    sell->_XText = *xText;
    return *sell;
  }
  // Counts the coins that are out: a coin taking part in the physics is in use, one waiting in the
  // pool has its simulation off.
  int Shown(int kind) {
    int n = 0;
    for (const auto& coin : sell->Pool(kind)) n += coin->simulated();
    return n;
  }
  Sell* sell = nullptr;
  engine::GameObject* multiplierObject = nullptr;
  engine::GameObject* xText = nullptr;
};

TEST_F(SellTest, StartBuildsTenCoinsOfEachKindOutOfSight) {
  AddSell();
  Frames(1);
  ASSERT_TRUE(sell->CoinParent);
  EXPECT_EQ(sell->CoinParent->name(), "Coins");
  for (int kind = 1; kind <= 6; ++kind) {
    ASSERT_EQ(sell->Pool(kind).size(), 10u) << kind;
    EXPECT_EQ(Shown(kind), 0);
    // Unused coins are parked at x = -30, away from the spawn point at x = 0.
    EXPECT_FLOAT_EQ(sell->Pool(kind)[0]->transform().position().x, -30.0f);
  }
  EXPECT_FLOAT_EQ(sell->chosenMultiplier, 1.0f);
  EXPECT_FALSE(multiplierObject->activeSelf());
}

// Value = base of the kind (0.25, 0.5, 1, 3, 5) * (1 + 0.1 per multiplier item) * X. Three items,
// X = 1.5 and kind 4 give 3 * 1.3 * 1.5 = 5.85.
TEST_F(SellTest, CoinValueIsKindTimesBothMultipliers) {
  struct Case {
    int multiplierItems;
    float x;
    int kind;
    float value;
  } cases[] = {{0, 1.0f, 1, 0.25f}, {0, 1.0f, 2, 0.5f}, {0, 1.0f, 3, 1.0f}, {0, 1.0f, 5, 5.0f},
               {3, 1.5f, 4, 5.85f}, {1, 1.0f, 3, 1.1f}, {0, 1.9f, 2, 0.95f}};
  AddSell();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Own("MULTIPLIER", c.multiplierItems);
    // The run multiplier is a stored value, so it is worked out again for the new item count
    // before a coin is earned.
    sell->OnGameStart();
    sell->SetMultyplyer(c.x);
    // EarnCoin adds to deltaMoney; without the reset each case would include the ones before it.
    sell->deltaMoney = 0.0f;
    sell->EarnCoin(c.kind);
    EXPECT_NEAR(sell->deltaMoney, c.value, 1e-5f);
  }
}

TEST_F(SellTest, MultiplierItemsShowTheRunMultiplier) {
  Own("MULTIPLIER", 3);
  AddSell();
  Frames(1);
  EXPECT_FLOAT_EQ(sell->chosenMultiplier, 1.3f);
  EXPECT_TRUE(multiplierObject->activeSelf());
  EXPECT_EQ(sell->_MultiplierText->text(), "X1.3");
  // The pulse settles back to scale 1; a coin kicks it again.
  e.RunSeconds(5.0f);
  EXPECT_NEAR(multiplierObject->transform().localScale().x, 1.0f, 0.05f);
  sell->EarnCoin(1);
  EXPECT_EQ(multiplierObject->transform().localScale(), engine::Vec3(2.0f, 2.0f, 1.0f));
}

TEST_F(SellTest, StartBoostTriplesOnlyWhileTheRunLasts) {
  Preloader::ABTestConfig.RVStartBoost = true;
  Own("MULTIPLIER", 2);
  AddSell();
  Frames(1);
  // The flag has to be set before the start event, at which the boost is applied. Two items give
  // 1.2, tripled to 3.6; the end event brings 1.2 back.
  gm->state().BoostLevel = true;
  gm->events().OnGameStart.Invoke();
  EXPECT_NEAR(sell->chosenMultiplier, 3.6f, 1e-5f);
  gm->events().OnGameEnd.Invoke();
  EXPECT_NEAR(sell->chosenMultiplier, 1.2f, 1e-6f);
  // Multiplies the current run multiplier, 1.2 * 2 = 2.4, and refreshes the label as well.
  sell->AugmentMultiplier(2);
  EXPECT_NEAR(sell->chosenMultiplier, 2.4f, 1e-6f);
  EXPECT_EQ(sell->_MultiplierText->text(), "X2.4");
}

TEST_F(SellTest, BuyingAMultiplierItemRecomputesTheRunMultiplier) {
  AddSell();
  Frames(1);
  // No start event follows: the unlock itself makes Sell count the items again.
  inventory->UnlockItem(*ItemOf("MULTIPLIER"));
  EXPECT_NEAR(sell->chosenMultiplier, 1.1f, 1e-6f);
}

TEST_F(SellTest, EleventhCoinWithinTwoSecondsCountsButIsNotShown) {
  AddSell();
  Frames(1);
  // One coin more than the pool holds. The payment does not depend on a free coin, so all eleven
  // count.
  for (int i = 0; i < 11; ++i) sell->EarnCoin(3);
  EXPECT_FLOAT_EQ(sell->deltaMoney, 11.0f);
  EXPECT_EQ(Shown(3), 10);
  // Shown coins appear at the spawn point and go back after 2 s.
  const engine::Vec3 p = sell->Pool(3)[0]->transform().position();
  EXPECT_LE(std::fabs(p.x), 0.2f + 1e-4f);
  EXPECT_FLOAT_EQ(p.y, -3.0f);
  e.RunSeconds(2.1f);
  EXPECT_EQ(Shown(3), 0);
  EXPECT_FLOAT_EQ(sell->Pool(3)[0]->transform().position().x, -30.0f);
  // Coins that went back can be handed out again, so the pool does not run dry for good.
  sell->EarnCoin(3);
  EXPECT_EQ(Shown(3), 1);
}

TEST_F(SellTest, GemPaysMoneyAtOnceWithTheDefaultConfiguration) {
  // Three items make the run multiplier 1.3, yet the gem adds exactly 1 to the 10 saved: gems
  // ignore that multiplier.
  Own("MULTIPLIER", 3);
  AddSell();
  Frames(1);
  PlatformPrefs::SetFloat("Money", 10.0f);
  sell->EarnCoin(6);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 11.0f);
  EXPECT_FLOAT_EQ(sell->deltaMoney, 0.0f);
  EXPECT_EQ(PlatformPrefs::GetInt("Gems"), 0);
  EXPECT_EQ(Shown(6), 1);
  EXPECT_EQ(sell->Pool(6)[0]->GetComponentInChildren<engine::WorldLabel>()->text, "");
}

TEST_F(SellTest, GemPaysAGemWhenGemsHaveNoMoneyValue) {
  // A zero value switches the reward from saved money to the saved gem count, and the coin then
  // carries a "0" instead of an empty text.
  Preloader::WallGemsConfig.GemsValueMultiplier = 0.0f;
  AddSell();
  Frames(1);
  sell->EarnCoin(6);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 0.0f);
  EXPECT_EQ(PlatformPrefs::GetInt("Gems"), 1);
  EXPECT_EQ(sell->Pool(6)[0]->GetComponentInChildren<engine::WorldLabel>()->text, "0");
}

TEST_F(SellTest, LooseCubesFallingInAreSoldOthersAreNot) {
  AddSell();
  Frames(1);
  auto cube = [&](const char* tag, float x) -> engine::GameObject& {
    engine::GameObject& c = e.CreateGameObject("Cube");
    c.SetTag(tag);
    // The cubes start above the zone and half a unit apart in x, so they fall in side by side
    // without touching.
    c.transform().SetPosition({x, 3.0f, 0.0f});
    c.AddComponent<engine::BoxCollider>(engine::Vec3(0.2f));
    c.AddComponent<engine::Rigidbody>().SetMass(0.1f);
    return c;
  };
  engine::GameObject& loose = cube("Player", 0.0f);
  engine::GameObject& gem = cube("GemCollected", 0.5f);
  // Selling a gem cube also has to detach this child and switch it off, not merely hide it through
  // its parent; the null parent below shows the difference.
  engine::GameObject& gemChild = e.CreateGameObject("Gem(Clone)", &gem.transform());
  engine::GameObject& other = cube("Untagged", -0.5f);
  e.RunSeconds(2.0f);
  EXPECT_FALSE(loose.activeSelf());
  // The kind of coin is not fixed for a loose cube, so the check spans the cheapest to the dearest
  // at multiplier 1. The gem does not enter this sum; its 1 lands in the saved money.
  EXPECT_GE(sell->deltaMoney, 0.25f);
  EXPECT_LE(sell->deltaMoney, 5.0f);
  EXPECT_FALSE(gem.activeSelf());
  EXPECT_FALSE(gemChild.activeSelf());
  EXPECT_EQ(gemChild.transform().parent(), nullptr);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 1.0f);
  EXPECT_TRUE(other.activeSelf());
}

TEST_F(SellTest, PickupMultiplierLastsUntilTheRunIsReset) {
  AddSell();
  Frames(1);
  sell->SetMultyplyer(1.5f);
  EXPECT_TRUE(xText->activeSelf());
  EXPECT_EQ(xText->transform().GetChild(0)->gameObject().GetComponent<engine::Label>()->text(), "x1.5");
  sell->EarnCoin(4);
  EXPECT_FLOAT_EQ(sell->deltaMoney, 4.5f);
  // Ends the pickup's effect and clears the run money with it, so a caller that still needs
  // deltaMoney must read it first.
  sell->ResetMultyplyer();
  EXPECT_FLOAT_EQ(sell->X, 1.0f);
  EXPECT_FLOAT_EQ(sell->deltaMoney, 0.0f);
  EXPECT_FALSE(xText->activeSelf());
}

TEST_F(SellTest, RunMoneyOfferAppearsAtTwentyPercentAndPaysAtOnce) {
  Preloader::ABTestConfig.MultiplierButton = true;
  AddSell();
  engine::GameObject& button = e.CreateGameObject("MultiplierRV");
  engine::GameObject& video = e.CreateGameObject("Video", &button.transform());
  sell->_MultiplierRV = button;
  sell->_VideoImage = video;
  sell->_MultiplierRVText = AddLabel(e, button);
  int haptics = 0;
  RunEvents::Of(*sell).hapticRequested.Subscribe([&](HapticType type) { haptics += type == HapticType::Big; });
  progress->SetMaxCount(110);  // ten spare cubes: each one is 1 %
  Frames(2);
  EXPECT_FALSE(button.activeSelf());
  // Nineteen cubes stop at 19 %, just short of the limit; the single one killed below reaches 20 %
  // and brings up the offer.
  for (int i = 0; i < 19; ++i) progress->KillBlock();
  Frames(2);
  EXPECT_FALSE(button.activeSelf());
  progress->KillBlock();
  // Set before the frames in which the offer appears. 10.2 * 3 = 30.6 is rounded to 31, and the
  // click pays that rounded amount, not 30.6.
  sell->deltaMoney = 10.2f;
  Frames(3);
  ASSERT_TRUE(button.activeSelf());
  EXPECT_FALSE(video.activeSelf());  // the first offer has no video mark
  EXPECT_EQ(sell->RVmultiplier, 3);
  EXPECT_EQ(sell->_MultiplierRVText->text(), "+31");
  ASSERT_TRUE(sell->FirstTimeRVBoost());
  sell->OnClickRV();
  EXPECT_FALSE(button.activeSelf());
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 31.0f);
  EXPECT_EQ(haptics, 1);
  EXPECT_FALSE(sell->FirstTimeRVBoost());
  // The saved flag is the reverse of the property: 1 means the first offer has been used, 0 that
  // it is still to come.
  EXPECT_EQ(PlatformPrefs::GetInt("Sell_First_Time_RV"), 1);
}

TEST_F(SellTest, FirstTimeOfferPropertyStoresTheOpposite) {
  AddSell();
  EXPECT_TRUE(sell->FirstTimeRVBoost());
  sell->SetFirstTimeRVBoost(false);
  EXPECT_EQ(PlatformPrefs::GetInt("Sell_First_Time_RV"), 1);
  sell->SetFirstTimeRVBoost(true);
  EXPECT_EQ(PlatformPrefs::GetInt("Sell_First_Time_RV"), 0);
}

}  // namespace
}  // namespace cubedig::testing
