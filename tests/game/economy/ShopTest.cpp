/*
 * Drives the upgrade shop and its cards inside a small running engine. Levels, money and machine
 * counts live in the save store, and CheckButtons turns them into current prices, label texts and
 * button states. Tests therefore write the store first, call CheckButtons and then read the shop.
 * Purchases go the other way: they raise the stored level, take the money and let the matching
 * card show the new stage and the amount spent.
 */
#include "game/economy/Shop.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/UpgradeCard.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ShopPriceTables.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "../foundation/TempDataDir.h"

namespace cubedig {
namespace {

// A shop with its four buttons and labels, an inventory holding the
// discount and tank machines, and a fresh save store.
class ShopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configured tables are static and outlive a test, so values left by an earlier one would
    // replace the scene tables set below.
    Preloader::ResetFeatureConfiguration();
    discount = std::make_shared<Item>();
    discount->ID = "DISCOUNT";
    discount->ItemType = ItemType::Upgrade;
    discount->Max = 5;
    tank = std::make_shared<Item>();
    tank->ID = "TANK";
    tank->ItemType = ItemType::Upgrade;
    tank->Max = 5;
    // Everything is wired inside one BuildTree call, so the shop finds its buttons, labels, items
    // and tables in place when it wakes.
    e.BuildTree([&] {
      auto& inv = e.CreateGameObject("Inventory").AddComponent<InventoryManager>();
      inv.AllItems = {discount, tank};
      auto& go = e.CreateGameObject("Shop");
      shop = &go.AddComponent<Shop>();
      // These arrays hold the addresses of the shop's own references, so the loop fills the shop's
      // fields directly. Buttons and labels must be listed in the same order.
      engine::Ref<engine::Button>* buttons[4] = {&shop->longButton, &shop->oilButton, &shop->powerButton,
                                                 &shop->sizeButton};
      engine::Ref<engine::Label>* labels[4] = {&shop->longCost, &shop->oilCost, &shop->powerCost, &shop->sizeCost};
      for (int i = 0; i < 4; ++i) {
        *buttons[i] = &e.CreateGameObject("Button", &go.transform()).AddComponent<engine::Button>();
        *labels[i] = &e.CreateGameObject("Cost", &go.transform()).AddComponent<engine::Label>();
      }
      shop->discountItem = discount;
      shop->OilMaxUpgrade = tank;
      // The tables are kept tiny so that tests reach the end quickly: length and oil have two
      // levels, power and size only one.
      shop->longCosts = {100, 200};
      shop->oilCosts = {100, 150};
      shop->powerCosts = {4};
      shop->sizeCosts = {5};
    });
    // Three frames let the shop start before the test body uses it.
    e.RunFrames(3, 1 / 60.0f);
  }

  // The engine is declared after the directory, so it is destroyed first, while the save location
  // still exists. The shop pointer owns nothing; the engine does.
  testing::TempDataDir dir;
  engine::Engine e;
  ItemRef discount, tank;
  Shop* shop = nullptr;
};

// Two tank machines lengthen the oil table 100, 150 by its last step of 50, which gives 200 and
// 250. Level 4 then lies past the end and is shown as -1.
TEST_F(ShopFixture, TankMachinesAddOilLevelsPricedByTheLastStep) {
  PlatformPrefs::SetInt("Unlocked_TANK", 2);
  const int expected[] = {100, 150, 200, 250};
  for (int level = 0; level < 4; ++level) {
    PlatformPrefs::SetInt("Oil", level);
    shop->CheckButtons();
    EXPECT_EQ(shop->_currentOilCost, expected[level]) << level;
  }
  PlatformPrefs::SetInt("Oil", 4);
  shop->CheckButtons();
  EXPECT_EQ(shop->_currentOilCost, -1);
  // Repeated checks never extend the table twice, and the maximum stays the authored one.
  EXPECT_EQ(shop->oilCosts.size(), 4u);
  // The machines add levels to buy but do not raise this number, so it must not be read as the
  // size of the extended table.
  EXPECT_EQ(shop->MaxOilLevel(), 2);
}

// The fuel gauge counts the tank stages as soon as the scene is built,
// before the shop starts: the configured tables are in place from then on.
TEST(ShopTables, ConfiguredTablesReplaceTheScenesBeforeTheShopStarts) {
  // The configuration is shared static state: it is reset first to drop leftovers and again at the
  // end so that later tests do not see these tables.
  Preloader::ResetFeatureConfiguration();
  Preloader::ShopConfig.FuelUpgrades = {100, 150};
  Preloader::ShopConfig.LengthUpgrades = {7};
  testing::TempDataDir dir;
  engine::Engine e;
  Shop* shop = nullptr;
  ShopPriceTables scene;
  scene.Long = {1, 2, 3};
  // Ten entries here against two in the configuration make it plain which table MaxOilLevel
  // counted.
  scene.Oil = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  scene.Power = {4, 5};
  scene.Size = {6};
  e.BuildTree([&] {
    shop = &e.CreateGameObject("Shop").AddComponent<Shop>();
    // The configured tables must win inside this very call. The checks that follow run before a
    // single frame, when the shop has not started yet.
    shop->SetTables(scene);
    EXPECT_EQ(shop->MaxOilLevel(), 2);
    EXPECT_EQ(shop->oilCosts, (std::vector<int>{100, 150}));
    EXPECT_EQ(shop->longCosts, (std::vector<int>{7}));
    EXPECT_EQ(shop->powerCosts, (std::vector<int>{4, 5})) << "an empty configured table keeps the scene's";
  });
  e.RunFrames(3, 1 / 60.0f);
  // Starting the shop must not bring the scene's ten-entry table back.
  EXPECT_EQ(shop->MaxOilLevel(), 2);
  Preloader::ResetFeatureConfiguration();
}

TEST_F(ShopFixture, DiscountMachinesAndLevelsSetThePrice) {
  PlatformPrefs::SetInt("Level", 1);
  PlatformPrefs::SetInt("Unlocked_DISCOUNT", 0);
  shop->CheckButtons();
  EXPECT_EQ(shop->_currentPowerCost, 4);
  PlatformPrefs::SetInt("Unlocked_DISCOUNT", 3);
  PlatformPrefs::SetInt("Level", 0);
  shop->CheckButtons();
  // Three discounts on the base of 5 are cut after each step: 4.5 to 4, 3.6 to 3, 2.7 to 2.
  EXPECT_EQ(shop->_currentSizeCost, 2);
}

// With 150 in hand the first length level at 100 can be bought and the second at 200 cannot. Being
// locked covers both reasons: too little money, and no level left to buy.
TEST_F(ShopFixture, LabelsButtonsAndLocksFollowMoneyAndTheLastLevel) {
  PlatformPrefs::SetFloat("Money", 150.0f);
  shop->CheckButtons();
  EXPECT_EQ(shop->longCost->text(), "100$");
  EXPECT_TRUE(shop->longButton->interactable());
  EXPECT_EQ(shop->longCost->color(), shop->white);
  EXPECT_FALSE(shop->IsLengthLocked());

  PlatformPrefs::SetInt("Long", 1);
  shop->CheckButtons();
  EXPECT_EQ(shop->longCost->text(), "200$");
  EXPECT_FALSE(shop->longButton->interactable());
  EXPECT_EQ(shop->longCost->color(), shop->red);
  EXPECT_TRUE(shop->IsLengthLocked());

  PlatformPrefs::SetInt("Long", 2);
  shop->CheckButtons();
  EXPECT_FALSE(shop->longButton->interactable());
  EXPECT_TRUE(shop->IsLengthLocked());
  // The list holds just the upgrades that can be paid for now. Length is missing because its table
  // is used up, while oil at 100, power at 4 and size at 5 all fit into 150.
  EXPECT_EQ(shop->CanSomeUpgrade(), (std::vector<UpgradeType>{UpgradeType::Oil, UpgradeType::Power, UpgradeType::Size}));

  // Level 9 is past the end of every table, so the result is empty however much money there is.
  for (const char* key : {"Oil", "Power", "Size"}) PlatformPrefs::SetInt(key, 9);
  shop->CheckButtons();
  EXPECT_TRUE(shop->CanSomeUpgrade().empty());
}

// Follows one balance through every way to buy: 1000, less 100 is 900, less 33 is 867, less 66 is
// 801. The free path leaves it there, and the last purchase takes 33 and 150, ending at 618.
TEST_F(ShopFixture, PurchasePaths) {
  PlatformPrefs::SetFloat("Money", 1000.0f);
  int missions = 0;
  // Only the length mission is added up, so progress reported for other upgrades cannot disturb
  // the count.
  RunEvents::Of(*shop).missionProgress.Subscribe([&](SkinMissionType type, int amount) {
    if (type == SkinMissionType::UpgradeLength) missions += amount;
  });
  shop->CheckButtons();

  shop->BuyLong(false);  // full price: 100, no mission
  EXPECT_EQ(PlatformPrefs::GetInt("Long", 0), 1);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0), 900.0f);
  EXPECT_EQ(missions, 0);

  shop->BuyOilByRV(false);  // a failed offer changes nothing
  EXPECT_EQ(PlatformPrefs::GetInt("Oil", 0), 0);
  shop->BuyOilByRV(true);  // a third of 100
  EXPECT_EQ(PlatformPrefs::GetInt("Oil", 0), 1);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0), 867.0f);

  shop->BuyLongByRV(true);  // a third of 200, and the length mission
  EXPECT_EQ(missions, 1);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0), 801.0f);

  shop->BuyPowerByForceRV();  // free
  EXPECT_EQ(PlatformPrefs::GetInt("Power", 0), 1);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0), 801.0f);

  // Past the last level nothing is bought by any path.
  shop->BuyPower(false);
  // The power table has a single level and it is already bought, so even a free upgrade must leave
  // the stored level at 1.
  shop->FreeUpgrade(UpgradeType::Power);
  EXPECT_EQ(PlatformPrefs::GetInt("Power", 0), 1);

  // byRV: the reduced-price level first, then the full price at the new level.
  PlatformPrefs::SetInt("Oil", 0);
  // The level was changed behind the shop's back, so its prices must be worked out again before
  // buying; otherwise it would still charge for the old level.
  shop->CheckButtons();
  shop->BuyOil(true);
  EXPECT_EQ(PlatformPrefs::GetInt("Oil", 0), 2);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0), 801.0f - 33.0f - 150.0f);
}

// Reading with a fallback of -1 shows that the reset stores real zeros and does not merely delete
// the keys.
TEST_F(ShopFixture, ResetAllSellsZeroesEveryStage) {
  for (const char* key : {"Long", "Oil", "Power", "Size"}) PlatformPrefs::SetInt(key, 3);
  shop->ResetAllSells();
  for (const char* key : {"Long", "Oil", "Power", "Size"}) EXPECT_EQ(PlatformPrefs::GetInt(key, -1), 0) << key;
}

// The mode is set on the shop's own scene. The saved length is 1 but the shop's copy stays 0, so
// in a duel CheckButtons does not even take over the saved levels.
TEST_F(ShopFixture, DuelSceneLeavesTheButtonsAlone) {
  RunModes::Of(*shop).duel = true;
  PlatformPrefs::SetInt("Long", 1);
  shop->CheckButtons();
  EXPECT_EQ(shop->_currentLong, 0);
}

// Oil starts at 60 and gains 5 per level, so level 3 gives 75 and level 10 gives 110. The stage is
// limited to the table, but the value is not: size at level 12 reads 10/10 and still shows 35 + 12
// * 5 = 95. A negative level counts as 0, and a huge one stops at the largest int.
TEST(UpgradeCardText, StageAndWhatTheNextStageGives) {
  Preloader::ResetFeatureConfiguration();
  testing::TempDataDir dir;
  struct Case {
    UpgradeType type;
    int level, levels;
    const char* stage;
    const char* next;
  } cases[] = {
      {UpgradeType::Oil, 0, 10, "0/10", "60 \xE2\x86\x92 65"},
      {UpgradeType::Oil, 3, 10, "3/10", "75 \xE2\x86\x92 80"},
      {UpgradeType::Oil, 10, 10, "10/10", "110"},  // the last stage shows what it gives, nothing next
      {UpgradeType::Long, 0, 9, "0/9", "3 \xE2\x86\x92 4"},
      {UpgradeType::Power, 0, 14, "0/14", "0 \xE2\x86\x92 2"},
      {UpgradeType::Size, 2, 10, "2/10", "45 \xE2\x86\x92 50"},
      {UpgradeType::Size, 12, 10, "10/10", "95"},  // a damaged save past the table
      {UpgradeType::Oil, std::numeric_limits<int>::max(), 10, "10/10", "2147483647"},
      {UpgradeType::Oil, -5, 10, "0/10", "60 \xE2\x86\x92 65"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " at " << c.level);
    EXPECT_EQ(UpgradeCard::StageText(c.level, c.levels), c.stage);
    EXPECT_EQ(UpgradeCard::NextText(c.type, c.level, c.levels), c.next);
  }
  // The equipped skin's bonus is part of what the head gets.
  PlatformPrefs::SetInt("ScinSize", 20);
  // Size at level 0 is 35, and a skin bonus of 20 percent makes it 42.
  EXPECT_EQ(UpgradeCard::ValueAt(UpgradeType::Size, 0), 42);
}

// The card reacts to purchases made through the shop, not to calls on itself, so the test only
// ever buys and then looks at the labels and the scale.
TEST_F(ShopFixture, ACardShowsItsStageAndAnswersItsOwnPurchasesWithTheAmount) {
  PlatformPrefs::SetFloat("Money", 1000.0f);
  UpgradeCard* card = nullptr;
  engine::Label *stage = nullptr, *next = nullptr, *spent = nullptr;
  e.BuildTree([&] {
    engine::GameObject& go = e.CreateGameObject("IncrementalLong");
    go.AddComponent<engine::RectTransform>();
    card = &go.AddComponent<UpgradeCard>();
    // Type and shop are set before the card wakes. The type decides which purchases it answers,
    // and the shop is where it hears of them.
    card->type = UpgradeType::Long;
    card->shop = shop;
    auto label = [&](const char* name) {
      engine::GameObject& l = e.CreateGameObject(name, &go.transform());
      l.AddComponent<engine::RectTransform>();
      return &l.AddComponent<engine::Label>();
    };
    // The raw pointers let the test read the labels later; the engine owns them.
    card->stageText = stage = label("Stage");
    card->nextText = next = label("Next");
    card->spentText = spent = label("Spent");
  });
  e.RunFrames(2, 1 / 60.0f);
  EXPECT_EQ(stage->text(), "0/2");
  EXPECT_EQ(next->text(), "3 \xE2\x86\x92 4");
  EXPECT_FALSE(spent->gameObject().activeSelf());

  // The oil purchase comes first, while the card is at rest, so any reaction to another upgrade
  // would show as a visible amount or a changed scale.
  shop->BuyOil(false);
  e.RunFrames(3, 1 / 60.0f);
  EXPECT_FALSE(spent->gameObject().activeSelf()) << "another card's purchase";
  EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f);

  shop->BuyLong(false);
  // No frame runs between the purchase and these checks, so the texts have to change within the
  // purchase itself. Only the punch needs time.
  EXPECT_EQ(stage->text(), "1/2");
  EXPECT_EQ(next->text(), "4 \xE2\x86\x92 5");
  EXPECT_TRUE(spent->gameObject().activeSelf());
  EXPECT_EQ(spent->text(), "-100$");
  // Six frames are a tenth of a second, which lands in the middle of the punch.
  e.RunFrames(6, 1 / 60.0f);
  EXPECT_GT(card->transform().localScale().x, 1.0f) << "the card punches";
  // After this wait both effects must be over, with the amount hidden and the scale back at
  // exactly 1, so that repeated purchases do not leave the card enlarged.
  e.RunSeconds(1.2f);
  EXPECT_FALSE(spent->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f);

  // The reduced price shows what it took: a third of 200.
  shop->BuyLongByRV(true);
  EXPECT_EQ(spent->text(), "-66$");
  EXPECT_EQ(stage->text(), "2/2");
  // At the last level there is no next value to point to, so only the present one is shown: 3 + 2
  // = 5.
  EXPECT_EQ(next->text(), "5");
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0), 1000.0f - 100.0f - 100.0f - 66.0f);
}

}  // namespace
}  // namespace cubedig
