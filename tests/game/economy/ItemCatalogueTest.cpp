// The authored item catalogue and the loader's errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/economy/ItemCatalogue.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig::testing {
namespace {

TEST(ItemCatalogueTest, AuthoredCatalogueHoldsEveryMachineAndADefaultSkin) {
  const auto& items = ItemCatalogue::Default();
  ASSERT_FALSE(items.empty()) << ItemCatalogue::LoadError();
  for (const char* id : {ItemCatalogue::MULTIPLESAWS, ItemCatalogue::TREADMILL, ItemCatalogue::TANK,
                         ItemCatalogue::MULTIPLIER, ItemCatalogue::DISCOUNT, ItemCatalogue::SERVO,
                         ItemCatalogue::DRONE}) {
    SCOPED_TRACE(id);
    ItemRef item = ItemCatalogue::Find(id);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ItemType, ItemType::Upgrade);
    EXPECT_FALSE(item->Name.empty());
    EXPECT_GE(item->Max, 1);
    EXPECT_TRUE(item->UseFormula);
    EXPECT_EQ(item->PriceAt(2), item->BasePrice + 2 * item->IncreaseRate);
    EXPECT_GT(item->PriceAt(0), 0);
  }
  ItemRef skin = ItemCatalogue::Find("Default");
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->ItemType, ItemType::Skin);
  EXPECT_TRUE(skin->UnlockedByDefault);
  EXPECT_EQ(ItemCatalogue::Find("TANK"), ItemCatalogue::Find("TANK"));  // one shared item
}

TEST(ItemCatalogueTest, PriceNeverDropsBelowTheBaseNorOverflows) {
  Item item;
  item.UseFormula = true;
  item.BasePrice = 10;
  item.IncreaseRate = 1000000;
  EXPECT_EQ(item.PriceAt(-5), 10);
  EXPECT_EQ(item.PriceAt(1000000), 2147483647);
}

TEST(ItemCatalogueTest, MalformedFilesAreRefusedWithTheFileAndTheReason) {
  TempDataDir dir;
  struct Case {
    const char* name;
    const char* json;
    const char* reason;
  } cases[] = {
      {"not json", "{ items: ", "not valid JSON"},
      {"no list", "{\"things\": []}", "expected an object with a list \"items\""},
      {"empty list", "{\"items\": []}", "the list \"items\" is empty"},
      {"no id", "{\"items\": [{\"ItemType\": \"Skin\"}]}", "\"ID\" is missing or empty"},
      {"bad type", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Hat\"}]}", "\"ItemType\" must be"},
      {"max zero", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"Max\": 0}]}", "\"Max\" must be"},
      {"negative price", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"BasePrice\": -1}]}",
       "\"BasePrice\" must be"},
      {"text for a number", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"Order\": \"1\"}]}",
       "\"Order\" must be"},
      {"number for a flag", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"UseFormula\": 1}]}",
       "\"UseFormula\" must be true or false"},
      {"duplicate", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\"}, {\"ID\": \"A\", \"ItemType\": \"Skin\"}]}",
       "the ID \"A\" is used twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.path() + "/items.json";
    std::ofstream(file, std::ios::trunc) << c.json;
    std::vector<ItemRef> items{std::make_shared<Item>()};
    std::string error;
    EXPECT_FALSE(ItemCatalogue::Load(file, items, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(items.size(), 1u);  // left as it was
  }
  std::string error;
  std::vector<ItemRef> items;
  EXPECT_FALSE(ItemCatalogue::Load(dir.path() + "/missing.json", items, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace cubedig::testing
