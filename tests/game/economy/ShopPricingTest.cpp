/*
 * Checks the arithmetic behind upgrade prices and the loader of the price tables it works on. A
 * price starts as the table entry for the current level, is raised by a fifth for each finished
 * level, and then loses a tenth for each discount. Tank machines lengthen the oil table before a
 * price is taken from it. The loader tests write small files and expect a bad one to be refused
 * with its path and the reason, while the shipped file must load and rise.
 */
#include "game/economy/ShopPricing.h"

#include <climits>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/inventory/ShopPriceTables.h"

namespace cubedig {
namespace {

// One worked example. The base becomes the only entry of a table and is priced at level 0, so no
// case here reaches the end of its table.
struct PriceCase {
  int base;
  int finishedLevels;
  int discounts;
  int expected;
};

class PriceExamples : public ::testing::TestWithParam<PriceCase> {};

// The order of the two steps shows in the result. For 100 with three levels and two discounts,
// scaling first gives 172, 154, 138, while discounting first would end at 139.
TEST_P(PriceExamples, ScalesByLevelThenDiscounts) {
  const PriceCase c = GetParam();
  EXPECT_EQ(ShopPricing::Price({c.base}, 0, c.finishedLevels, c.discounts), c.expected);
}

// The fraction is dropped after each discount and not just at the end: 172 goes to 154 and then
// 138, and 5 goes to 4, 3 and 2. Negative counts act as zero.
INSTANTIATE_TEST_SUITE_P(Shop, PriceExamples,
                         ::testing::Values(PriceCase{100, 3, 0, 172},  // 120, 144, 172.8
                                           PriceCase{100, 3, 2, 138},  // 154.8, 138.6
                                           PriceCase{4, 1, 0, 4},      // 4.8 truncated
                                           PriceCase{5, 0, 3, 2},      // 4.5, 3.6, 2.7
                                           PriceCase{1, 0, 5, 1},      // never below 1
                                           PriceCase{2, 0, 40, 1},     // reaches 0, raised to 1
                                           PriceCase{100, 0, 0, 100},
                                           PriceCase{100, -5, 0, 100},  // a negative level count scales nothing
                                           PriceCase{100, 1, -2, 120}));

// A level equal to the table's size means everything is bought, and so does any level past it. An
// empty table is at its maximum from the start, and neither levels nor discounts alter that
// marker.
TEST(ShopPricing, LastLevelStaysMaximum) {
  EXPECT_EQ(ShopPricing::Price({10, 20}, 2, 5, 3), ShopPricing::kMaxReached);
  EXPECT_EQ(ShopPricing::Price({10, 20}, 99, 0, 0), ShopPricing::kMaxReached);
  EXPECT_EQ(ShopPricing::Price({}, 0, 0, 0), ShopPricing::kMaxReached);
  EXPECT_EQ(ShopPricing::Price({10, 20}, 1, 0, 0), 20);
}

// Counts come from the save and can be absurdly large. Scaling stops at INT_MAX and discounts stop
// at 1, and in the combined call the discounts start from the already capped price.
TEST(ShopPricing, HugeSavedCountsSaturateWithoutOverflow) {
  EXPECT_EQ(ShopPricing::LevelScaled(100, 5'000'000), INT_MAX);
  EXPECT_EQ(ShopPricing::Discounted(INT_MAX, 2'000'000'000), 1);
  EXPECT_EQ(ShopPricing::Price({100}, 0, 5'000'000, 2'000'000'000), 1);
}

// The lower bound of 1 that Price keeps does not apply here: 2 / 3 is cut to 0, so a very cheap
// upgrade costs nothing at the reduced price.
TEST(ShopPricing, ReducedPriceIsAThirdTruncated) {
  EXPECT_EQ(ShopPricing::ReducedPrice(10), 3);
  EXPECT_EQ(ShopPricing::ReducedPrice(2), 0);
  EXPECT_EQ(ShopPricing::ReducedPrice(172), 57);
}

// The last step is 150 - 100 = 50, so two machines add 200 and 250. A single entry has no step and
// is repeated, and an empty table has nothing to extend.
TEST(ShopPricing, TankMachinesExtendTheOilTableByItsLastStep) {
  EXPECT_EQ(ShopPricing::ExtendedOilTable({100, 150}, 2), (std::vector<int>{100, 150, 200, 250}));
  EXPECT_EQ(ShopPricing::ExtendedOilTable({100, 150}, 0), (std::vector<int>{100, 150}));
  EXPECT_EQ(ShopPricing::ExtendedOilTable({100, 150}, -3), (std::vector<int>{100, 150}));
  EXPECT_EQ(ShopPricing::ExtendedOilTable({70}, 2), (std::vector<int>{70, 70, 70}));
  EXPECT_TRUE(ShopPricing::ExtendedOilTable({}, 4).empty());
}

// ---- the authored tables

class PriceFile : public ::testing::Test {
 protected:
  // The process ID in the name keeps test runs going on at the same time from overwriting each
  // other's file. The path is remembered so that TearDown can remove it.
  std::string Write(const std::string& text) {
    path_ = std::filesystem::temp_directory_path() / ("cubedig-prices-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path_) << text;
    return path_.string();
  }
  // A test that wrote no file gets here with an empty path; the overload taking an error code does
  // not throw for a failed removal.
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  std::filesystem::path path_;
};

TEST_F(PriceFile, ShippedTablesLoadAndRise) {
  ShopPriceTables t;
  std::string error;
  ASSERT_TRUE(LoadShopPriceTables(std::string(CUBEDIG_CONTENT_DIR) + "/shop/prices.json", t, error)) << error;
  for (const auto* table : {&t.Long, &t.Oil, &t.Power, &t.Size}) {
    // Two entries are the least that give the oil table a last step to extend by, and the strict
    // rise checked below makes that step positive.
    ASSERT_GE(table->size(), 2u);
    for (size_t i = 1; i < table->size(); ++i) EXPECT_GT((*table)[i], (*table)[i - 1]);
  }
}

// Entries are numbered from zero in the messages, so the 0 in the list 1, 0 is entry 1. A price of
// zero, a fraction and a number written as text are all refused.
TEST_F(PriceFile, BadFilesAreRefusedWithTheFileAndTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[1, 2]", "expected an object"},
      {R"({"Long":[1],"Oil":[1],"Power":[1]})", "\"Size\" is missing"},
      {R"({"Long":[],"Oil":[1],"Power":[1],"Size":[1]})", "\"Long\" must be a non-empty list"},
      {R"({"Long":[1],"Oil":[1, 0],"Power":[1],"Size":[1]})", "entry 1 of \"Oil\""},
      {R"({"Long":[1],"Oil":[1],"Power":[2.5],"Size":[1]})", "entry 0 of \"Power\""},
      {R"({"Long":[1],"Oil":[1],"Power":[1],"Size":["9"]})", "entry 0 of \"Size\""},
  };
  for (const Case& c : cases) {
    const std::string file = Write(c.text);
    ShopPriceTables t;
    std::string error;
    EXPECT_FALSE(LoadShopPriceTables(file, t, error)) << c.text;
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  ShopPriceTables t;
  std::string error;
  EXPECT_FALSE(LoadShopPriceTables("/nonexistent/prices.json", t, error));
  EXPECT_NE(error.find("/nonexistent/prices.json: cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace cubedig
