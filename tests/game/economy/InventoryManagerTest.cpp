// The inventory: owned counts and their keys, prices, the equipped item
// per category, the locked-item queries, the three balances and the
// purchase notification.

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/inventory/Balances.h"
#include "game/run/RunEvents.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/foundation/PlatformPrefs.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig::testing {
namespace {

// Arguments left out give an item that sorts first, costs nothing and has to be bought. Fields
// without a parameter, such as Max, UseFormula and RvPrice, keep the defaults of Item, so a test
// that depends on one sets it on the returned item.
ItemRef MakeItem(std::string id, ItemType type, int order = 0, int price = 0, bool byDefault = false) {
  auto item = std::make_shared<Item>();
  item->ID = std::move(id);
  item->ItemType = type;
  item->Order = order;
  item->Price = price;
  item->UnlockedByDefault = byDefault;
  return item;
}

// Members are destroyed in reverse order, so the engine goes before the temporary data directory.
// Keep data declared above e: the engine is then built after the save location exists and is gone
// before that location is.
class InventoryManagerTest : public ::testing::Test {
 protected:
  // The scene builder is empty because each test adds its own inventory, but a scene must be
  // active: event hubs such as RunEvents are looked up through it.
  void SetUp() override {
    engine::Log::SetQuiet(true);
    e.RegisterScene("GamePlay", [](engine::Scene&) {});
    e.LoadSceneImmediate("GamePlay");
  }
  void TearDown() override {
    e.Shutdown();
  }
  // Puts a manager into the running engine and returns a reference to it; the engine owns the
  // object. A second call in the same test adds a second manager next to the first, which the
  // instance test relies on.
  InventoryManager& Manager(std::vector<ItemRef> items) {
    // Built as the scene builds it: the list is in place when it wakes.
    InventoryManager* m = nullptr;
    e.BuildTree([&] {
      m = &e.CreateGameObject("Inventory").AddComponent<InventoryManager>();
      // The vector is moved in, but its entries are shared pointers, so a test that kept its own
      // ItemRef still changes the very item the manager holds.
      m->AllItems = std::move(items);
    });
    e.RunFrames(1, 1.0f / 60.0f);
    return *m;
  }

  TempDataDir data;
  engine::Engine e{3};
};

// Asking for a count has a side effect: the first read stores a zero under the item's key. The
// check before it shows that creating the manager alone writes nothing, and the fallback of -1
// tells a stored 0 from a missing key.
TEST_F(InventoryManagerTest, CountOfAnItemNeverSeenIsWrittenAsZero) {
  auto& m = Manager({MakeItem("TANK", ItemType::Upgrade)});
  ASSERT_FALSE(PlatformPrefs::HasKey("Unlocked_TANK"));
  EXPECT_EQ(m.GetInventoryCount(*m.GetItem("TANK")), 0);
  EXPECT_TRUE(PlatformPrefs::HasKey("Unlocked_TANK"));
  EXPECT_EQ(PlatformPrefs::GetInt("Unlocked_TANK", -1), 0);
}

// The formula price grows with the number already owned: 10 + 0 * 7 = 10, then 10 + 1 * 7 = 17,
// then 10 + 2 * 7 = 24. PrestigePrice is set to 99 so that a mix-up of the two price sources would
// show at once.
TEST_F(InventoryManagerTest, ItemWithMaxThreeCanBeBoughtThreeTimesAtFormulaPrices) {
  auto saws = MakeItem("SAW", ItemType::Upgrade);
  saws->Max = 3;
  saws->UseFormula = true;
  saws->BasePrice = 10;
  saws->IncreaseRate = 7;
  saws->PrestigePrice = 99;
  auto& m = Manager({saws});
  int purchases = 0;
  m.OnItemPurchased.Subscribe([&] { ++purchases; });
  std::vector<int> prices;
  // The price has to be read before the unlock, because the unlock raises the count it is computed
  // from. The loop ends only because HasInventory turns false once the count reaches Max, here 3.
  while (m.HasInventory(*saws)) {
    prices.push_back(m.GetPrice(*saws));
    m.UnlockItem(*saws);
  }
  EXPECT_EQ(prices, (std::vector<int>{10, 17, 24}));
  EXPECT_EQ(m.GetInventoryCount(*saws), 3);
  EXPECT_EQ(purchases, 3);
  EXPECT_TRUE(m.IsUnlocked(*saws));
  // Without the formula the price comes from PrestigePrice and no longer depends on the three
  // copies owned.
  saws->UseFormula = false;
  EXPECT_EQ(m.GetPrice(*saws), 99);
}

// An item unlocked by default counts as owned although no purchase was ever stored, and for the
// same reason it has no stock left to sell.
TEST_F(InventoryManagerTest, DefaultItemsAreOwnedButNeverForSale) {
  auto skin = MakeItem("Default", ItemType::Skin, 0, 0, true);
  auto& m = Manager({skin});
  EXPECT_TRUE(m.IsUnlocked(*skin));
  EXPECT_FALSE(m.HasInventory(*skin));
}

// Each extra item rules out one wrong choice. Gold has the lowest Order of the skins but is no
// default, TANK is a default but of another category, and Second is a default skin with Order 5,
// so First with Order 2 has to win.
TEST_F(InventoryManagerTest, CurrentlySelectedFallsBackToTheLowestOrderDefaultAndStoresIt) {
  auto& m = Manager({MakeItem("Gold", ItemType::Skin, 0), MakeItem("Second", ItemType::Skin, 5, 0, true),
                     MakeItem("First", ItemType::Skin, 2, 0, true), MakeItem("TANK", ItemType::Upgrade, 0, 0, true)});
  int changes = 0;
  m.OnSkinChanged.Subscribe([&] { ++changes; });
  // With nothing stored yet this query also writes: it saves the fallback under the category's key
  // and raises OnSkinChanged once, so callers should expect listeners to run.
  Item* selected = m.CurrentlySelected(ItemType::Skin);
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->ID, "First");
  EXPECT_EQ(PlatformPrefs::GetString("Equiped_Skin"), "First");
  EXPECT_EQ(changes, 1);

  m.SelectItem(m.GetItem("Gold"));
  EXPECT_EQ(m.CurrentlySelected(ItemType::Skin)->ID, "Gold");
  // A stored ID of another category or an unknown one falls back again.
  PlatformPrefs::SetString("Equiped_Skin", "TANK");
  EXPECT_EQ(m.CurrentlySelected(ItemType::Skin)->ID, "First");
  PlatformPrefs::SetString("Equiped_Skin", "Gone");
  EXPECT_EQ(m.CurrentlySelected(ItemType::Skin)->ID, "First");
  // The key is made from the category's name, so resetting the upgrades writes a separate entry
  // and leaves the skin selection alone.
  m.ResetToDefault(ItemType::Upgrade);
  EXPECT_EQ(PlatformPrefs::GetString("Equiped_Upgrade"), "TANK");
}

// With no default to fall back on, callers get a null pointer and must check it. The reset then
// writes no key at all, so the category stays unset.
TEST_F(InventoryManagerTest, CategoryWithoutDefaultSelectsNothing) {
  auto& m = Manager({MakeItem("Gold", ItemType::Skin)});
  EXPECT_EQ(m.CurrentlySelected(ItemType::Skin), nullptr);
  EXPECT_EQ(m.GetDefault(ItemType::Skin), nullptr);
  m.ResetToDefault(ItemType::Skin);
  EXPECT_FALSE(PlatformPrefs::HasKey("Equiped_Skin"));
}

// D is the cheapest at 5 but is owned from the start, so it must stay out of every query about
// locked items. B and C tie at 20, which tests the tie rule, and B and D share Order 1, which
// tests that the sort is stable.
TEST_F(InventoryManagerTest, LockedItemQueries) {
  auto a = MakeItem("A", ItemType::Skin, 3, 50);
  auto b = MakeItem("B", ItemType::Skin, 1, 20);
  auto c = MakeItem("C", ItemType::Upgrade, 0, 20);
  auto d = MakeItem("D", ItemType::Skin, 1, 5, true);
  auto& m = Manager({a, b, c, d});
  // The first of two locked items with the same lowest price wins.
  EXPECT_EQ(m.NextItemToUnlock(), b.get());
  EXPECT_EQ(m.NextItemToUnlock(ItemType::Upgrade), c.get());
  // The lists of locked and unlocked items keep catalogue order; neither Price nor Order
  // rearranges them.
  EXPECT_EQ(m.AllLockedItems(), (std::vector<Item*>{a.get(), b.get(), c.get()}));
  EXPECT_EQ(m.AllIUnlockedItems(), (std::vector<Item*>{d.get()}));
  EXPECT_EQ(m.AllItemsAvailableOfType(ItemType::Skin), (std::vector<Item*>{a.get(), b.get()}));
  // Sorted by Order, ties kept in catalogue order.
  EXPECT_EQ(m.GetAllOfType(ItemType::Skin), (std::vector<Item*>{b.get(), d.get(), a.get()}));
  // The draw is random, so a single call proves little. If the owned skin D were wrongly in the
  // draw with a one in three chance, thirty draws would miss it only about five times in a
  // million.
  for (int i = 0; i < 30; ++i) {
    Item* r = m.GetRandomItemOfType(ItemType::Skin);
    EXPECT_TRUE(r == a.get() || r == b.get());
  }
  m.UnlockItem(*a);
  m.UnlockItem(*b);
  m.UnlockItem(*c);
  // Once everything is owned, the queries for one item answer with a null pointer, as does a
  // lookup of an unknown ID.
  EXPECT_FALSE(m.ItemsAvailableToUnlock());
  EXPECT_FALSE(m.ItemsAvailable(ItemType::Skin));
  EXPECT_EQ(m.GetRandomItem(), nullptr);
  EXPECT_EQ(m.NextItemToUnlock(), nullptr);
  EXPECT_EQ(m.GetItem("missing"), nullptr);
}

// The store counts the views already shown, while the method returns those still needed: 3 - 2 =
// 1. The doubled Rv in the key comes from this item's ID being Rv as well.
TEST_F(InventoryManagerTest, VideoViewsCountTowardsAnUnlock) {
  auto skin = MakeItem("Rv", ItemType::Skin);
  skin->RvPrice = 3;
  auto& m = Manager({skin});
  EXPECT_EQ(m.RvCountToUnlockItem(*skin), 3);
  m.RvForUnlockItemShown(*skin);
  m.RvForUnlockItemShown(*skin);
  EXPECT_EQ(m.RvCountToUnlockItem(*skin), 1);
  EXPECT_EQ(PlatformPrefs::GetInt("RvRv count to unlock"), 2);
}

TEST_F(InventoryManagerTest, BalancesAndTheirBounds) {
  auto& m = Manager({MakeItem("A", ItemType::Skin)});
  int prestigeRefreshes = 0, gemRefreshes = 0;
  // The balance events belong to a scene, so the test must subscribe on the hub of the manager's
  // own scene to hear its changes.
  BalanceEvents& balances = BalanceEvents::Of(m.scene());
  balances.PrestigePointsChanged.Subscribe([&](float) { ++prestigeRefreshes; });
  balances.GemsChanged.Subscribe([&](int) { ++gemRefreshes; });

  m.AddMoney(120.5f);
  m.SpendMoney(20.5f);
  EXPECT_FLOAT_EQ(m.CurrentBalance(), 100.0f);
  m.SpendMoney(500.0f);  // never below zero
  EXPECT_FLOAT_EQ(m.CurrentBalance(), 0.0f);

  engine::LogCapture log;
  m.AddPrestigePoints(5.0f);
  m.SpendPrestigePoints(8.0f);  // not bounded: the buttons check first
  EXPECT_FLOAT_EQ(m.CurrentPrestigePointsBalance(), -3.0f);
  // The message reports the balance from before the spending, 5, and not the -3 it leads to.
  EXPECT_TRUE(log.Contains("SPENDING PRESTIGE POINTS 5 AMOUNT 8"));
  EXPECT_EQ(prestigeRefreshes, 2);

  m.AddGems(4);
  m.SpendGems(6);
  EXPECT_EQ(m.CurrentGemsBalance(), -2);
  // Writing to the store directly raises no event. The three gem refreshes counted below therefore
  // come from the two AddGems calls and the one SpendGems call.
  PlatformPrefs::SetInt("Gems", std::numeric_limits<int>::max() - 1);
  m.AddGems(10);  // saturates instead of wrapping to a negative count
  EXPECT_EQ(m.CurrentGemsBalance(), std::numeric_limits<int>::max());
  EXPECT_EQ(gemRefreshes, 3);
}

// Achievements are reported on each purchase that meets a condition, without remembering earlier
// reports, so a listener has to cope with the same ID arriving again.
TEST_F(InventoryManagerTest, PurchasesReportAchievementsAndCountBoughtSkins) {
  std::vector<std::string> achievements;
  // The scene was loaded in SetUp, so its hub exists before the manager does and the listener
  // misses no purchase.
  RunEvents::Of(e.activeScene()).achievementReached.Subscribe([&](const std::string& id) { achievements.push_back(id); });
  std::vector<ItemRef> items;
  for (const char* id : {"TREADMILL", "TANK", "MULTIPLIER", "DISCOUNT", "SERVO", "MULTIPLESAWS"})
    items.push_back(MakeItem(id, ItemType::Upgrade));
  // The loops below go by position: 0 to 5 are the machines, 6 to 10 the skins for sale, and 11
  // the default skin. Adding a machine shifts these ranges.
  for (int i = 0; i < 5; ++i) items.push_back(MakeItem("Skin" + std::to_string(i), ItemType::Skin));
  auto byDefault = MakeItem("Default", ItemType::Skin, 0, 0, true);
  items.push_back(byDefault);
  auto& m = Manager(items);
  for (int i = 0; i < 6; ++i) m.UnlockItem(*items[static_cast<size_t>(i)]);
  EXPECT_EQ(achievements, (std::vector<std::string>{"13", "14", "15", "16", "17"}));
  achievements.clear();
  for (int i = 6; i < 11; ++i) m.UnlockItem(*items[static_cast<size_t>(i)]);
  // Every skin bought reports 18, from the third on also 19, and the fifth also 20. That gives 18,
  // 18, 18 19, 18 19, then 18 19 20.
  EXPECT_EQ(achievements, (std::vector<std::string>{"18", "18", "18", "19", "18", "19", "18", "19", "20"}));
  // Unlocking a skin that is a default must not raise the stored total of bought skins, which
  // stays at 5.
  m.UnlockItem(*byDefault);
  EXPECT_EQ(PlatformPrefs::GetInt(InventoryManager::TOTAL_PURCHASED_SAWS), 5);
}

// Empty entries are dropped when the manager wakes, so three entries with two nulls leave one
// item, and a list holding only a null ends up empty and is logged as an error. The expected
// messages must match the logged spelling letter for letter.
TEST_F(InventoryManagerTest, CreationChecksTheCatalogueAndReplacesTheInstance) {
  engine::LogCapture log;
  auto& first = Manager({nullptr, MakeItem("A", ItemType::Skin), nullptr});
  EXPECT_EQ(first.AllItems.size(), 1u);
  EXPECT_EQ(InventoryManager::Instance(), &first);
  auto& second = Manager({nullptr});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InventoryManger - Cant have more than one Instance in a scene."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InventoryManger - List of items cant be empty."));
  // The newest manager takes over as the instance. When it is destroyed the instance becomes null
  // and does not go back to the first one, though that one still exists.
  EXPECT_EQ(InventoryManager::Instance(), &second);
  e.DestroyImmediate(&second.gameObject());
  EXPECT_EQ(InventoryManager::Instance(), nullptr);
  // CountOf is static and has to answer with 0 even while there is no instance to ask.
  EXPECT_EQ(InventoryManager::CountOf(first.GetItem("A")), 0);
}

TEST_F(InventoryManagerTest, TheArmReadsMachineCountsByIdentifierAndListensUntilItIsGone) {
  auto servo = MakeItem("SERVO", ItemType::Upgrade);
  servo->Max = 3;
  auto& m = Manager({servo});
  m.UnlockItem(*servo);
  m.UnlockItem(*servo);
  ASSERT_NE(m.GetItem("SERVO"), nullptr);
  EXPECT_EQ(m.GetInventoryCount(*m.GetItem("SERVO")), 2);
  EXPECT_EQ(m.GetItem("NOPE"), nullptr);
  int calls = 0;
  engine::GameObject& arm = e.CreateGameObject("Arm");
  // Listen ties the subscription to the arm's transform. Once the arm is destroyed its callback no
  // longer runs, so of the two later purchases only the first is counted.
  engine::Listen(m.OnItemPurchased, arm.transform(), [&] { ++calls; });
  m.UnlockItem(*servo);
  e.DestroyImmediate(&arm);
  m.UnlockItem(*servo);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace cubedig::testing
