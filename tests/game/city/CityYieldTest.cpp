// The economy of a building without a scene: yield per hour, prices, the
// amount ready with and without a boost, the saved times (fallbacks, a
// clock put back, text from another culture) and the authored packs.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/serial/OleDate.h"
#include "game/city/CityBuildingElementData.h"
#include "game/city/CityPacks.h"
#include "game/city/CityTime.h"
#include "game/city/ElementsDataHolder.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

using namespace std::chrono_literals;
using TimePoint = engine::WallClock::TimePoint;

// gtest builds a new fixture for each test, so the engine and its clock start again at the same
// instant and the expected amounts can be exact numbers.
class CityYieldTest : public ::testing::Test {
 protected:
  // The members are initialised before this body runs, so now already holds its value although it
  // is declared last. A zero offset keeps the day numbers expected in SavedTimes the same in
  // another time zone.
  CityYieldTest() {
    engine::Log::SetQuiet(true);
    engine.wallClock().SetUtcOffsetMinutes(0);
    engine.wallClock().Set(now);
  }

  // The building keeps a raw pointer to the fixture's clock, so it must not outlive the test. The
  // level is set last, once the ID and the clock are in place.
  std::unique_ptr<CityBuildingElementData> Building(float perMinute, int level = 0, bool gems = false) {
    auto d = std::make_unique<CityBuildingElementData>();
    d->ID = "Test";
    d->GainPerMinute = perMinute;
    d->GiveGems = gems;
    d->UnlockPrice = 10;
    d->clock = &engine.wallClock();
    d->SetLevel(level);
    return d;
  }

  // Declared before the engine, so it is destroyed after it and the directory is still held while
  // the engine shuts down.
  testing::TempDataDir dir;
  engine::Engine engine;
  // 10 February 2024, 08:00.
  TimePoint now = TimePoint(std::chrono::seconds(1707552000));
};

TEST_F(CityYieldTest, YieldPerHourPricesAndTexts) {
  auto d = Building(0.5f, 2);
  // The hourly yield grows by one base share per level: 0.5 a minute is 30 an hour, so level 2
  // gives 30 * 3 = 90 and the next level 30 * 4 = 120.
  EXPECT_EQ(d->GainPerHours(), 90);
  EXPECT_EQ(d->NextLevelGainPerHours(), 120);
  EXPECT_EQ(d->UpgradePrice(), 100);
  d->SetLevel(0);
  EXPECT_EQ(d->UpgradePrice(), 20);
  auto cash = Building(2.0f);
  auto gem = Building(2.0f, 0, true);
  EXPECT_EQ(cash->GainPerHoursString(), "120$ /h");
  EXPECT_EQ(gem->GainPerHoursString(), "120 gem /h");
  EXPECT_EQ(gem->NextLevelGainPerHoursString(), "240 gem /h");
}

TEST_F(CityYieldTest, HugeFiguresSaturateInsteadOfWrapping) {
  // 1e9 a minute at level 40 is about 2.5e12 an hour, far past the range of int, so the result has
  // to be clamped before it is converted.
  auto d = Building(1e9f, 40);
  EXPECT_EQ(d->GainPerHours(), std::numeric_limits<int>::max());
  d->UnlockPrice = 100000;
  d->SetLevel(1000);
  EXPECT_EQ(d->UpgradePrice(), std::numeric_limits<int>::max());
  // Two hours exceed the one-hour cap, yet one hour's yield alone already overflows, so the amount
  // to collect must saturate as well.
  d->SetLastCollect(now - 2h);
  EXPECT_EQ(d->MoneyToCollectAt(now, now - 10 * 24h), std::numeric_limits<int>::max());
}

TEST_F(CityYieldTest, TheThirdPriceIsNeverFree) {
  // The third is rounded down, 100 giving 33, but a price of 1 would then give 0, so the result is
  // kept at 1 or more.
  const std::pair<int, int> cases[] = {{100, 33}, {99, 33}, {3, 1}, {2, 1}, {1, 1}};
  for (auto [price, third] : cases) EXPECT_EQ(CityBuildingElementData::ThirdOf(price), third) << price;
}

TEST_F(CityYieldTest, AmountReadyToCollect) {
  // Ten days back puts the boost window far outside the stretches tested here, so it adds nothing.
  const TimePoint noBoost = now - 10 * 24h;
  struct Case {
    const char* what;
    std::chrono::microseconds sinceCollect;
    TimePoint boost;
    double minutes;  // credited, before the one-hour cap and the five-minute floor
  };
  // A boost lasts five minutes and adds three extra minutes for each whole boosted minute after
  // the collection. Started 7 minutes ago it has run out, giving 17 + 5 * 3 = 32. Started 2.5
  // minutes ago it counts 2 whole minutes, giving 20 + 6. Started 12 minutes ago with a collection
  // 10 minutes ago, 3 of its minutes remain, giving 10 + 9. The last row would reach 50 + 12 = 62
  // and stops at 60.
  const Case cases[] = {
      {"collected 3 minutes ago", 3min, noBoost, 0},
      {"collected exactly 5 minutes ago", 5min, noBoost, 0},
      {"collected 6 minutes ago", 6min, noBoost, 6},
      {"left for 5 hours", 5h, noBoost, 60},
      {"a boost 10 minutes after the collection, 7 minutes old", 17min, now - 7min, 17 + 15},
      {"a boost started 2.5 minutes ago", 20min, now - 150s, 20 + 6},
      // The boost ran before the collection and on past it: only the
      // minutes after it are credited.
      {"a boost 2 minutes before the collection", 10min, now - 12min, 10 + 9},
      {"a boost long before the collection", 10min, now - 16min, 10},
      {"a boost that ends the hour", 50min, now - 4min, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = Building(1.0f);  // 60 an hour, 1 a minute
    d->SetLastCollect(now - c.sinceCollect);
    // At 1 a minute the amount equals the credited minutes. Exactly five minutes still pays
    // nothing, so the wait must be longer than that.
    EXPECT_EQ(d->MoneyToCollectAt(now, c.boost), static_cast<int>(c.minutes));
  }
}

TEST_F(CityYieldTest, BoostedMinutesArePaidOnce) {
  auto d = Building(1.0f);
  d->SetLastCollect(now - 30min);
  // The window runs from three minutes before now to two minutes after it, so it spans the
  // collection below and its five minutes are split 3 and 2 between the two payments.
  const TimePoint boost = now - 3min;
  // Collected with three boosted minutes in the window...
  EXPECT_EQ(d->MoneyToCollectAt(now, boost), 30 + 9);
  d->SetLastCollect(now);
  // ...and ten minutes later only the two left of the window count.
  EXPECT_EQ(d->MoneyToCollectAt(now + 10min, boost), 10 + 6);
}

TEST_F(CityYieldTest, ShowsTheBadgeFromHalfAnHour) {
  auto d = Building(1.0f);
  // The badge is judged by the building's own clock, which stands at now. The limit is inclusive:
  // 29 minutes is too early and 30 is enough.
  d->SetLastCollect(now - 29min);
  EXPECT_FALSE(d->ShowNotification());
  d->SetLastCollect(now - 30min);
  EXPECT_TRUE(d->ShowNotification());
}

TEST_F(CityYieldTest, SavedTimes) {
  const std::string key = "QuilloCBCollectTest";
  engine::WallClock& clock = engine.wallClock();
  // Missing: an hour back, written at once.
  EXPECT_EQ(CityTime::Read(clock, key, 1h), now - 1h);
  EXPECT_TRUE(PlatformPrefs::HasKey(key));
  // The saved text is a count of days whose fraction is the time of day: 07:00 is 7/24, or
  // 0.291666. The digits are compared as text, so a change of precision or decimal sign fails
  // here.
  EXPECT_EQ(PlatformPrefs::GetString(key), "45332.29166666667");
  struct Case {
    const char* text;
    TimePoint expected;
  };
  // The fraction .25 is 06:00, two hours before now, and .3333 on the following day is 08:00, a
  // full day ahead.
  const Case cases[] = {
      {"45332,25", now - 2h},             // written under a culture with a comma
      {"45332.25", now - 2h},
      {"", now - 1h},                     // empty: the fallback
      {"not a date", now - 1h},           // unreadable: the fallback
      {"99999999", now - 1h},             // out of range: the fallback
      {"45333.333333333336", now},        // a day ahead: now, written back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlatformPrefs::SetString(key, c.text);
    EXPECT_EQ(CityTime::Read(clock, key, 1h), c.expected);
    const auto again = engine::OleDate::Parse(PlatformPrefs::GetString(key));
    ASSERT_TRUE(again.has_value());
    // Whatever was stored before, the text left after a read must parse and must not lie in the
    // future. The tolerance of 1e-9 days is about 0.09 milliseconds and absorbs rounding in the
    // text.
    EXPECT_LE(*again, CityTime::ToOle(clock, now) + 1e-9);
  }
}

TEST_F(CityYieldTest, AClockPutBackLosesNothing) {
  auto d = Building(1.0f);
  // Collected two hours ahead of the clock (it was put forward, then back).
  d->SetLastCollect(now + 2h);
  EXPECT_EQ(d->MoneyToCollectAt(now, now - 10 * 24h), 0);
  // Asking for the amount also pulls the future collection time back to now. If it stayed two
  // hours ahead, the ten minutes that follow would pay nothing instead of 10.
  EXPECT_EQ(d->LastCollect(), now);
  engine.wallClock().Set(now + 10min);
  EXPECT_EQ(d->MoneyToCollectAt(now + 10min, now - 10 * 24h), 10);
}

TEST_F(CityYieldTest, SavedStateIsReadOnFirstUse) {
  PlatformPrefs::SetInt("QuilloCBUnlockedTest", 1);
  PlatformPrefs::SetInt("QuilloCBLevelTest", 2);
  CityTime::Write(engine.wallClock(), "QuilloCBCollectTest", now - 40min);
  // Built without the helper, because its SetLevel call would set the level that this test expects
  // to come from the saved keys. Those keys end in the building's ID.
  CityBuildingElementData d;
  d.ID = "Test";
  d.clock = &engine.wallClock();
  EXPECT_TRUE(d.Unlocked());
  EXPECT_EQ(d.Level(), 2);
  EXPECT_TRUE(d.ShowNotification());
  PlatformPrefs::SetInt("QuilloCBUnlockedTest", 2);  // any value but 1 reads as locked
  // Initialize reads the saved keys again, which is how the changed value reaches a building that
  // has already loaded its state.
  d.Initialize();
  EXPECT_FALSE(d.Unlocked());
}

// ---- the authored packs

std::string Entry(const std::string& id, const std::string& model = "Bakery") {
  return R"({"ID":")" + id + R"(","Model":")" + model +
         R"(","UnlockLevel":1,"UnlockPrice":5,"GiveGems":false,"GainPerMinute":1.5})";
}

// Writes the default list and lists 1 to 8, all equal to base except list 5, so a difference
// passed in fifth is the sole mismatch the parser can meet.
std::string Packs(const std::string& base, const std::string& fifth) {
  std::string json = R"({"packs":{"default":[)" + base + "]";
  for (int p = 1; p <= 8; ++p) json += ",\"" + std::to_string(p) + "\":[" + (p == 5 ? fifth : base) + "]";
  return json + "}}";
}

TEST(CityPacksTest, EveryListNamesTheSameBuildings) {
  const std::string two = Entry("A") + "," + Entry("B", "Fountain");
  struct Case {
    const char* what;
    std::string json;
    const char* error;  // empty: reads
  };
  // The repeated ID and the unknown model are put in every list alike, so the lists agree and the
  // comparison between them cannot be what fails.
  const Case cases[] = {
      {"the same lists", Packs(two, two), ""},
      {"a short list", Packs(two, Entry("A")), "has 1 buildings"},
      {"a longer list", Packs(two, two + "," + Entry("C")), "has 3 buildings"},
      {"another building at an index", Packs(two, Entry("B", "Fountain") + "," + Entry("A")), "where the default"},
      {"an ID twice", Packs(Entry("A") + "," + Entry("A"), Entry("A") + "," + Entry("A")), "used twice"},
      {"an unknown model", Packs(Entry("A", "Castle"), Entry("A", "Castle")), "unknown model"},
      {"no list 5", R"({"packs":{"default":[]}})", "is missing"},
      {"not JSON", "{", "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CityPacks packs;
    std::string error;
    const bool ok = ParseCityPacks(c.json, "buildings.json", packs, error);
    EXPECT_EQ(ok, std::string(c.error).empty()) << error;
    if (!ok) {
      // Only a fragment is matched, so the rest of the message can be reworded.
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(CityPacksTest, TheShippedPacksRead) {
  CityPacks packs;
  std::string error;
  ASSERT_TRUE(LoadCityPacks(std::string(CUBEDIG_CONTENT_DIR) + "/city/buildings.json", packs, error)) << error;
  EXPECT_GE(packs.packs[0].size(), 4u);
}

TEST(CityPacksTest, TheBalanceOptionChoosesTheList) {
  engine::Log::SetQuiet(true);
  testing::TempDataDir dir;
  engine::Engine engine;
  CityPacks packs;
  // Each list holds one building priced at 10 plus the list's index, so the price alone tells
  // which list was chosen.
  for (int p = 0; p < 9; ++p) packs.packs[p] = {{"A", "Bakery", 1, 10 + p, false, 1.0f}};
  auto& holder = engine.CreateGameObject("Holder").AddComponent<ElementsDataHolder>();
  holder.Fill(packs, engine.wallClock());
  // Options 0 to 8 pick the list of that index; 9, -1 and 100 fall outside and get list 0.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 3}, {8, 8}, {9, 0}, {-1, 0}, {100, 0}};
  for (auto [option, list] : cases) {
    // The option changes after Fill, so the holder must choose the list when an element is asked
    // for.
    Preloader::CityBuilderBalanceConfig.BalanceOption = option;
    ASSERT_NE(holder.ElementData(0), nullptr);
    EXPECT_EQ(holder.ElementData(0)->UnlockPrice, 10 + list) << option;
  }
  EXPECT_EQ(holder.ElementData(1), nullptr);
  // The configuration is static and would otherwise carry option 100 into later tests in the same
  // process.
  Preloader::ResetFeatureConfiguration();
}

}  // namespace
}  // namespace cubedig
