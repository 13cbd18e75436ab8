// The authored item catalogue and the loader's errors.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/inventory/ItemCatalogue.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig::testing {
namespace {

// Guards the shipped data and not just the loader: each listed machine must be an upgrade with a
// name, at least one copy for sale and a formula price.
TEST(ItemCatalogueTest, AuthoredCatalogueHoldsEveryMachineAndADefaultSkin) {
  const auto& items = ItemCatalogue::Default();
  // A catalogue that failed to load is empty, so the loader's message is printed here; without it
  // the failure would give no reason. Stopping at this point also avoids one failure per machine.
  ASSERT_FALSE(items.empty()) << ItemCatalogue::LoadError();
  for (const char* id : {ItemCatalogue::MULTIPLESAWS, ItemCatalogue::TREADMILL, ItemCatalogue::TANK,
                         ItemCatalogue::MULTIPLIER, ItemCatalogue::DISCOUNT, ItemCatalogue::SERVO,
                         ItemCatalogue::DRONE}) {
    SCOPED_TRACE(id);
    ItemRef item = ItemCatalogue::Find(id);
    // This has to be an assertion that ends the test, because the lines after it dereference the
    // item.
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ItemType, ItemType::Upgrade);
    EXPECT_FALSE(item->Name.empty());
    EXPECT_GE(item->Max, 1);
    EXPECT_TRUE(item->UseFormula);
    // The argument is the number already owned, so 2 asks for the price of the third copy: the
    // base plus two increases.
    EXPECT_EQ(item->PriceAt(2), item->BasePrice + 2 * item->IncreaseRate);
    EXPECT_GT(item->PriceAt(0), 0);
  }
  ItemRef skin = ItemCatalogue::Find("Default");
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->ItemType, ItemType::Skin);
  EXPECT_TRUE(skin->UnlockedByDefault);
  EXPECT_EQ(ItemCatalogue::Find("TANK"), ItemCatalogue::Find("TANK"));  // one shared item
}

// The first skin sets every look field and the second sets none, so one file covers both reading
// the values and falling back to the defaults.
TEST(ItemCatalogueTest, ASkinsLookIsReadAndAbsentLookDataKeepsTheClassicMachine) {
  TempDataDir dir;
  const std::string file = dir.path() + "/items.json";
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before Load opens it.
  std::ofstream(file, std::ios::trunc)
      << "{\"items\": [{\"ID\": \"FROST\", \"ItemType\": \"Skin\", \"HeadModel\": \"ice_crystal\","
         " \"HeadColor\": \"#FF8000\", \"HeadAccentColor\": \"#00ff00\", \"HeadDetailColor\": \"#0000FF80\","
         " \"CylindarColor\": \"#102030\", \"JointOuterColor\": \"#FFFFFF\", \"JointCenterColor\": \"#000000\","
         " \"DroneColor\": \"#808080\", \"DroneAccentColor\": \"#FF0000\","
         " \"SizePercent\": 15, \"FuelPercent\": 20, \"PowerPercent\": 1000},"
         " {\"ID\": \"PLAIN\", \"ItemType\": \"Skin\"}]}";
  std::vector<ItemRef> items;
  std::string error;
  ASSERT_TRUE(ItemCatalogue::Load(file, items, error)) << error;
  ASSERT_EQ(items.size(), 2u);
  const Item& frost = *items[0];
  EXPECT_EQ(frost.HeadModel, "ice_crystal");
  // The tolerance of 0.003 is smaller than one step of a colour byte, 1 / 255 or about 0.0039, so
  // a channel that is off by a single step still fails.
  auto near = [](engine::Color c, float r, float g, float b, float a) {
    return std::fabs(c.r - r) < 0.003f && std::fabs(c.g - g) < 0.003f && std::fabs(c.b - b) < 0.003f &&
           std::fabs(c.a - a) < 0.003f;
  };
  // The hex pair 80 is 128, so green is 128 / 255, about 0.5. A colour with six digits gets full
  // alpha.
  EXPECT_TRUE(near(frost.HeadColor, 1.0f, 128 / 255.0f, 0.0f, 1.0f));
  EXPECT_TRUE(near(frost.HeadAccentColor, 0.0f, 1.0f, 0.0f, 1.0f));  // either case of hex digits
  // With eight digits the last pair is the alpha, here 128 / 255.
  EXPECT_TRUE(near(frost.HeadDetailColor, 0.0f, 0.0f, 1.0f, 128 / 255.0f));
  EXPECT_TRUE(near(frost.CylindarColor, 16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1.0f));
  EXPECT_TRUE(near(frost.JointOuterColor, 1, 1, 1, 1));
  EXPECT_TRUE(near(frost.JointCenterColor, 0, 0, 0, 1));
  EXPECT_TRUE(near(frost.DroneColor, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
  EXPECT_TRUE(near(frost.DroneAccentColor, 1, 0, 0, 1));
  EXPECT_EQ(frost.SizePercent, 15);
  EXPECT_EQ(frost.FuelPercent, 20);
  // The bonus of 1000 sits exactly on the limit and must be accepted; the malformed cases further
  // down show that 5000 is refused.
  EXPECT_EQ(frost.PowerPercent, ItemCatalogue::kMaxBonusPercent);

  const Item& plain = *items[1];
  // The colours are compared with a freshly built Item and not with fixed numbers, so the default
  // colours can change without touching this test. The default head model is named outright.
  const Item classic;
  EXPECT_EQ(plain.HeadModel, "classic_saw");
  EXPECT_TRUE(near(plain.CylindarColor, classic.CylindarColor.r, classic.CylindarColor.g, classic.CylindarColor.b, 1));
  EXPECT_TRUE(near(plain.HeadColor, classic.HeadColor.r, classic.HeadColor.g, classic.HeadColor.b, 1));
}

// A negative count would give 10 - 5 * 1000000, far below zero, and is held at the base price of
// 10. A million copies would give 1000000000010, which does not fit an int and is held at its
// largest value, 2147483647.
TEST(ItemCatalogueTest, PriceNeverDropsBelowTheBaseNorOverflows) {
  Item item;
  item.UseFormula = true;
  item.BasePrice = 10;
  item.IncreaseRate = 1000000;
  EXPECT_EQ(item.PriceAt(-5), 10);
  EXPECT_EQ(item.PriceAt(1000000), 2147483647);
}

// Each case breaks one rule and names a piece of the message expected for it. Only a part is
// matched, so the rest of the wording may change, but the field at fault has to be named.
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
      {"unknown head model", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"HeadModel\": \"teapot\"}]}",
       "\"HeadModel\" \"teapot\" is not one of classic_saw, "},
      {"head model not a text", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"HeadModel\": 3}]}",
       "\"HeadModel\" must be a text"},
      {"colour without hash", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"HeadColor\": \"FF0000\"}]}",
       "\"HeadColor\" must be a colour written \"#RRGGBB\""},
      {"colour not hex", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"DroneColor\": \"#GG0000\"}]}",
       "\"DroneColor\" must be a colour"},
      {"colour as a list", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"CylindarColor\": [1, 0, 0]}]}",
       "\"CylindarColor\" must be a colour"},
      {"huge bonus", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"SizePercent\": 5000}]}",
       "\"SizePercent\" must be a whole number from 0 to 1000"},
      {"negative bonus", "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"FuelPercent\": -5}]}",
       "\"FuelPercent\" must be a whole number from 0 to 1000"},
      {"bonus past any whole number",
       "{\"items\": [{\"ID\": \"A\", \"ItemType\": \"Skin\", \"PowerPercent\": 18446744073709551615}]}",
       "\"PowerPercent\" must be a whole number from 0 to 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes to the same path, so the file is truncated each time and nothing of a
    // longer earlier case is left behind.
    const std::string file = dir.path() + "/items.json";
    std::ofstream(file, std::ios::trunc) << c.json;
    // The list starts with one item so that a loader which cleared it, or added entries before it
    // found the fault, would change the size. A refused file must leave the caller's list
    // untouched.
    std::vector<ItemRef> items{std::make_shared<Item>()};
    std::string error;
    EXPECT_FALSE(ItemCatalogue::Load(file, items, error));
    // The message must hold the full path, so that whoever edits the data knows which file to
    // open.
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(items.size(), 1u);  // left as it was
  }
  std::string error;
  std::vector<ItemRef> items;
  // A file that is not there fails through the same return value and error text as a malformed
  // one, without an exception.
  EXPECT_FALSE(ItemCatalogue::Load(dir.path() + "/missing.json", items, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace cubedig::testing
