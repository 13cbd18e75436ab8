// Skin missions: what they count and when, the skin they unlock once, the
// announcement of unlocked skins (at once for a length upgrade, on the
// menu for the rest, one after another when several come together), the
// day counter's clock, the status line, and the missions table.

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <set>

#include "game/economy/Shop.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/ItemCatalogue.h"
#include "engine/input/InputActions.h"
#include "game/localization/Localization.h"
#include "game/run/RunEvents.h"
#include "game/skins/MissionClock.h"
#include "game/skins/SkinMission.h"
#include "tests/game/skins/SkinWorld.h"

namespace cubedig {
namespace {

using engine::WallClock;

// Twin is the skin of the first and last mission, ice of the three between them, which lets the
// tests see which of several missions unlocks or speaks for a skin.
class SkinMissionTest : public testing::SkinWorld {
 protected:
  SkinMissionTest() {
    Preloader::ResetFeatureConfiguration();
    Preloader::ShopConfig.ShopMissions = true;
    // The status line is compared as English text, so the language must not depend on the machine.
    Localization::ChooseLanguage("EN");
    levels = testing::MakeMission("LEVELS", SkinMissionType::CompleteLevel, 3, twin);
    money = testing::MakeMission("MONEY", SkinMissionType::Money, 5000, ice);
    length = testing::MakeMission("LENGTH", SkinMissionType::UpgradeLength, 2, ice);
    days = testing::MakeMission("DAYS", SkinMissionType::Days, 3, ice);
    // The last one belongs to the block-world first level.
    blocks = testing::MakeMission("BLOCKS", SkinMissionType::CompleteLevel, 1, twin);
    // The order matters: the controller holds back the last entry until the block-world level is
    // on, and the first mission of a skin gives its status line.
    missions = {levels, money, length, days, blocks};
  }
  ~SkinMissionTest() override {
    engine.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  // Goes through the event the controller listens to, so Open has to have built the controller
  // first; the amount is added to the progress, not set.
  void Report(SkinMissionType type, int amount) { RunEvents::Of(*controller).missionProgress.Invoke(type, amount); }

  SkinMissionRef levels, money, length, days, blocks;
};

TEST_F(SkinMissionTest, NothingCountsWhileMissionsAreOffOnboardingRunsOrSkinsComeFromVideos) {
  struct Case {
    const char* name;
    bool missionsOn, byVideo, onboarding;
    int expected;
  };
  const Case cases[] = {
      {"counting", true, false, false, 2},
      {"missions off", false, false, false, 0},
      {"skins by video", true, true, false, 0},
      {"onboarding", true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own saved data, since all of them count on the same LEVELS mission.
    testing::TempDataDir fresh;
    Preloader::ShopConfig.ShopMissions = c.missionsOn;
    Preloader::SkinsByRV.IsEnabled = c.byVideo;
    Preloader::OnboardingConfig.IsEnabled = c.onboarding;
    Open(c.name);
    Report(SkinMissionType::CompleteLevel, 2);
    EXPECT_EQ(levels->Progress(), c.expected);
    // Lost, not kept for later: counting again later starts from there.
    Preloader::ShopConfig.ShopMissions = true;
    Preloader::SkinsByRV.IsEnabled = false;
    Preloader::OnboardingConfig.IsEnabled = false;
    Report(SkinMissionType::CompleteLevel, 1);
    // Read after the switches change and with no new scene: the settings are looked up at each
    // report. The counting case goes 2 + 1 = 3, the others 0 + 1 = 1.
    EXPECT_EQ(levels->Progress(), c.expected + 1);
  }
}

TEST_F(SkinMissionTest, AMissionUnlocksItsSkinOnceAndKeepsCounting) {
  Open();
  Report(SkinMissionType::CompleteLevel, 2);
  EXPECT_FALSE(inventory->IsUnlocked(*twin));
  Report(SkinMissionType::CompleteLevel, 1);
  EXPECT_EQ(inventory->GetInventoryCount(*twin), 1);
  // The unlocked id is kept until the skin is announced, which for a level mission is not yet.
  EXPECT_EQ(SkinMissionController::UnlockedItem(), "TWIN");
  // Only the type reported counts; past the goal nothing is unlocked again.
  Report(SkinMissionType::Money, 10);
  EXPECT_EQ(levels->Progress(), 3);
  EXPECT_EQ(money->Progress(), 10);
  Report(SkinMissionType::CompleteLevel, 4);
  EXPECT_EQ(levels->Progress(), 7);
  EXPECT_EQ(inventory->GetInventoryCount(*twin), 1);
  EXPECT_EQ(SkinMissionController::UnlockedItem(), "TWIN");
}

TEST_F(SkinMissionTest, ASkinBoughtBeforeItsMissionEndsIsNotUnlockedAgain) {
  Open();
  inventory->UnlockItem(*twin);
  Report(SkinMissionType::CompleteLevel, 3);
  EXPECT_EQ(inventory->GetInventoryCount(*twin), 1);
  // Reaching the goal leaves nothing to announce when the skin is already owned.
  EXPECT_EQ(SkinMissionController::UnlockedItem(), "");
}

TEST_F(SkinMissionTest, ProgressSaturatesInsteadOfWrappingPastTheIntRange) {
  Open();
  // Three below the top, so a plain addition of 100 would overflow the int, which is undefined in
  // C++ and tends to come out negative.
  money->SetProgress(INT_MAX - 3);
  Report(SkinMissionType::Money, 100);
  EXPECT_EQ(money->Progress(), INT_MAX);
  Report(SkinMissionType::Money, 100);
  EXPECT_EQ(money->Progress(), INT_MAX);
  // The goal of 5000 was passed by SetProgress, not by a report, and the next report still hands
  // over the skin.
  EXPECT_TRUE(inventory->IsUnlocked(*ice));
}

TEST_F(SkinMissionTest, TheLastMissionIsOfferedOnlyWithTheBlockWorldLevel) {
  Open();
  EXPECT_EQ(controller->Offered().size(), 4u);
  EXPECT_EQ(controller->AllMissions.size(), 5u);
  Report(SkinMissionType::CompleteLevel, 1);
  EXPECT_EQ(blocks->Progress(), 0);
  // Every scene gets the whole list again: nothing is dropped twice.
  Open("GamePlay again");
  EXPECT_EQ(controller->Offered().size(), 4u);
  Preloader::MinecraftLevelConfig.IsEnabled = true;
  // The switch is read when the list is asked for, so no new scene is needed.
  EXPECT_EQ(controller->Offered().size(), 5u);
  Report(SkinMissionType::CompleteLevel, 1);
  EXPECT_EQ(blocks->Progress(), 1);
  // LEVELS has at most 2 of its 3 by now, so it is BLOCKS, at 1 of 1, that unlocks twin.
  EXPECT_TRUE(inventory->IsUnlocked(*twin));
}

TEST_F(SkinMissionTest, TheStatusLineClampsTheProgressShownAndUsesTheKFormatForMoney) {
  Open();
  // 7200 is past the goal of 5000, so the line shows the goal on both sides while the stored value
  // stays.
  money->SetProgress(7200);
  EXPECT_EQ(controller->GetText(*ice), "Earn money: 5k/5k");
  EXPECT_EQ(money->Progress(), 7200);
  levels->SetProgress(-4);
  EXPECT_EQ(controller->GetText(*twin), "Complete levels: 0/3");
  levels->SetProgress(2);
  EXPECT_EQ(controller->GetText(*twin), "Complete levels: 2/3");
  // The default skin has no mission; the first mission of a skin speaks for it.
  EXPECT_EQ(controller->GetText(*classic), "");
  EXPECT_EQ(controller->GetMission(*ice), money.get());
}

TEST_F(SkinMissionTest, ALengthUpgradeAnnouncesItsSkinAtOnceAndEquipsIt) {
  Open();
  int wins = 0;
  RunEvents::Of(*gm).hapticRequested.Subscribe([&wins](HapticType t) { wins += t == HapticType::Win; });
  // One report covers both lengths of the goal; the popup, the equipping and the emptying of the
  // waiting list happen within the call, with no frame run.
  Report(SkinMissionType::UpgradeLength, 2);
  EXPECT_EQ(wins, 1) << "the popup asks for the win vibration";
  EXPECT_TRUE(popUp->IsShowing());
  EXPECT_EQ(popUpName->text(), "ICE");
  EXPECT_EQ(Equipped(), "ICE");
  EXPECT_EQ(SkinMissionController::UnlockedItem(), "");
  EXPECT_TRUE(RunState::Of(*gm).windowActive);
  popUp->Hide();
  EXPECT_FALSE(popUp->IsShowing());
  EXPECT_FALSE(RunState::Of(*gm).windowActive);
}

TEST_F(SkinMissionTest, TheShopsReducedPriceLengthLevelsCountAndTheLastOneShowsTheSkin) {
  Shop* shop = nullptr;
  // Load in place of Open, so that the shop joins the same scene before its objects start.
  Load("GamePlay", [&](engine::Engine& e) {
    Build(e);
    engine::GameObject& shopGo = e.CreateGameObject("Shop");
    shop = &shopGo.AddComponent<Shop>();
    engine::Ref<engine::Button>* buttons[4] = {&shop->longButton, &shop->oilButton, &shop->powerButton,
                                               &shop->sizeButton};
    engine::Ref<engine::Label>* labels[4] = {&shop->longCost, &shop->oilCost, &shop->powerCost, &shop->sizeCost};
    for (int i = 0; i < 4; ++i) {
      *buttons[i] = &e.CreateGameObject("Button", &shopGo.transform()).AddComponent<engine::Button>();
      *labels[i] = &e.CreateGameObject("Cost", &shopGo.transform()).AddComponent<engine::Label>();
    }
    shop->longCosts = shop->oilCosts = shop->powerCosts = shop->sizeCosts = {30, 60, 90, 120};
  });
  Frames(2);
  PlatformPrefs::SetFloat("Money", 1000.0f);
  // A full-price level is bought, not won: it does not count.
  shop->BuyLong(false);
  EXPECT_EQ(length->Progress(), 0);
  // BuyLongByRV brings the mission to 1 of 2 and FreeUpgrade to 2 of 2, so both paths have to
  // report; the second does so inside the call.
  shop->BuyLongByRV(true);
  EXPECT_EQ(length->Progress(), 1);
  EXPECT_FALSE(popUp->IsShowing());
  shop->FreeUpgrade(UpgradeType::Long);
  EXPECT_EQ(length->Progress(), 2);
  EXPECT_TRUE(popUp->IsShowing()) << "announced during the purchase";
  EXPECT_EQ(Equipped(), "ICE");
}

TEST_F(SkinMissionTest, OtherUnlocksWaitForTheMenuAndARunStartForgetsThem) {
  Open();
  Report(SkinMissionType::Money, 6000);
  EXPECT_FALSE(popUp->IsShowing());
  EXPECT_EQ(SkinMissionController::UnlockedItem(), "ICE");
  // The run's end brings the menu back, and the skin with it.
  RunEvents::Of(*gm).OnGameEnd.Invoke();
  EXPECT_TRUE(popUp->IsShowing());
  EXPECT_EQ(Equipped(), "ICE");
  popUp->Hide();

  // A finished level: the next scene announces it.
  Report(SkinMissionType::CompleteLevel, 3);
  EXPECT_FALSE(popUp->IsShowing());
  Open("GamePlay next");
  EXPECT_TRUE(popUp->IsShowing());
  EXPECT_EQ(Equipped(), "TWIN");
  popUp->Hide();

  // Not announced before a run starts: forgotten, the skin kept.
  inventory->SelectItem(classic.get());
  // ICE was unlocked above by MONEY. Clearing its key locks it again, so that DAYS has something
  // to unlock, and with the default equipped an announcement, which equips its skin, would show.
  PlatformPrefs::SetInt("Unlocked_ICE", 0);
  Report(SkinMissionType::Days, 3);
  EXPECT_EQ(SkinMissionController::UnlockedItem(), "ICE");
  RunEvents::Of(*gm).OnGameStart.Invoke();
  EXPECT_EQ(SkinMissionController::UnlockedItem(), "");
  EXPECT_TRUE(inventory->IsUnlocked(*ice));
  RunEvents::Of(*gm).OnGameEnd.Invoke();
  EXPECT_FALSE(popUp->IsShowing());
  EXPECT_EQ(Equipped(), "Default");
}

TEST_F(SkinMissionTest, TwoSkinsUnlockedTogetherAreBothAnnouncedInOrder) {
  // The list ends with blocks because the last mission is held back; with B at the end twin would
  // not be unlocked.
  missions = {testing::MakeMission("A", SkinMissionType::CompleteLevel, 1, ice),
              testing::MakeMission("B", SkinMissionType::CompleteLevel, 1, twin), blocks};
  Open();
  Report(SkinMissionType::CompleteLevel, 1);
  EXPECT_EQ(SkinMissionController::UnlockedItem(), "ICE,TWIN");
  Open("GamePlay next");
  ASSERT_TRUE(popUp->IsShowing());
  EXPECT_EQ(popUpName->text(), "ICE");
  EXPECT_EQ(Equipped(), "ICE");
  // Closed with A on a controller: the next one follows.
  pad().Press(engine::InputAction::Action);
  // The press closes the popup and the next skin is shown with nothing else called; two frames
  // give both room to happen.
  Frames(2);
  ASSERT_TRUE(popUp->IsShowing());
  EXPECT_EQ(popUpName->text(), "TWIN");
  EXPECT_EQ(Equipped(), "TWIN");
  popUp->Hide();
  EXPECT_FALSE(popUp->IsShowing());
  EXPECT_FALSE(RunState::Of(*gm).windowActive);
  EXPECT_EQ(SkinMissionController::UnlockedItem(), "");
}

TEST_F(SkinMissionTest, ADayCountsWhenTheLocalDateHasMovedOn) {
  struct Case {
    const char* name;
    const char* stored;  // local time of the last start, or a raw text
    bool raw;
    const char* now;
    int expected;
  };
  // The clock is at UTC+2. Just past midnight shows why the local date matters: 23:59 and 00:01
  // are 21:59 and 22:01 in UTC, the same day there. A week away counts 1, not 7, and a stored time
  // ahead of the clock counts nothing.
  const Case cases[] = {
      {"first start", "", true, "2025-03-10T12:00", 0},
      {"same day", "2025-03-10T08:00", false, "2025-03-10T23:59", 0},
      {"past midnight", "2025-03-10T23:59", false, "2025-03-11T00:01", 1},
      {"a week later", "2025-03-03T10:00", false, "2025-03-10T10:00", 1},
      {"stored in the future", "2025-04-01T10:00", false, "2025-03-10T10:00", 0},
      {"not a time", "yesterday", true, "2025-03-10T10:00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDataDir fresh;
    WallClock& clock = engine.wallClock();
    clock.SetUtcOffsetMinutes(120);
    if (c.raw) {
      if (*c.stored) PlatformPrefs::SetString("Skin_Mission_Date", c.stored);
    } else {
      // The clock is set to the stored moment just to write it in the game's own form, then moved
      // to now before the scene opens, since opening is what counts the day.
      clock.Set(WallClock::FromCivil(*WallClock::ParseCivil(c.stored), 120));
      PlatformPrefs::SetString("Skin_Mission_Date", MissionClock::Format(clock.Now()));
    }
    clock.Set(WallClock::FromCivil(*WallClock::ParseCivil(c.now), 120));
    Open(c.name);
    EXPECT_EQ(days->Progress(), c.expected);
    // Now is stored for the next start, whatever was there.
    auto stored = MissionClock::Parse(PlatformPrefs::GetString("Skin_Mission_Date"), 120);
    ASSERT_TRUE(stored);
    // Sixteen characters reach as far as the minutes, the precision of the table.
    EXPECT_EQ(WallClock::Format(WallClock::ToCivil(*stored, 120)).substr(0, 16), c.now);
  }
}

TEST(MissionClockTest, TheTickFormReadsBackAsTheSameInstant) {
  const auto t = WallClock::FromCivil(*WallClock::ParseCivil("2024-02-29T13:45:10"), 0);
  const std::string text = MissionClock::Format(t);
  // The local-time mark makes the value negative.
  EXPECT_EQ(text.front(), '-');
  // The offset of 60 differs from the 0 used to make the instant and must have no effect.
  EXPECT_EQ(MissionClock::Parse(text, 60), t);
  // A UTC-marked value carries the instant; an unmarked one counts local ticks.
  const long long ticks = 621355968000000000LL + t.time_since_epoch().count() * 10;
  // Bit 62 set is the UTC mark, so the offset is again ignored. Below, the same ticks without it
  // are read as local time and lose 60 minutes.
  EXPECT_EQ(MissionClock::Parse(std::to_string(ticks | (1LL << 62)), 60), t);
  EXPECT_EQ(MissionClock::Parse(std::to_string(ticks), 60), t - std::chrono::minutes(60));
  // Refused as a whole: trailing letters, an exponent, a leading blank and a number too large for
  // 64 bits are not read in part.
  for (const char* bad : {"", "12a", "1e9", " 5", "99999999999999999999"}) EXPECT_FALSE(MissionClock::Parse(bad, 0)) << bad;
  // Forty minutes apart but across local midnight; in UTC both fall on January 1.
  EXPECT_EQ(MissionClock::LocalDaysBetween(WallClock::FromCivil(*WallClock::ParseCivil("2025-01-01T23:30"), 60),
                                           WallClock::FromCivil(*WallClock::ParseCivil("2025-01-02T00:10"), 60), 60),
            1);
}

TEST(SkinMissionTableTest, TheShippedTableLoadsWithEveryKindOfMission) {
  std::vector<ItemRef> items = ItemCatalogue::Default();
  ASSERT_FALSE(items.empty());
  std::vector<SkinMissionRef> table;
  std::string error;
  ASSERT_TRUE(LoadSkinMissions(DefaultSkinMissionsPath(), items, table, error)) << error;
  // One flag per mission type, indexed by the enum's value, so the four types have to number 0 to
  // 3.
  bool seen[4] = {};
  std::set<std::string> skins;
  for (const SkinMissionRef& m : table) {
    seen[static_cast<int>(m->MissionType)] = true;
    ASSERT_TRUE(m->LinkedSkin) << m->ID;
    EXPECT_FALSE(m->LinkedSkin->UnlockedByDefault) << m->ID;
    EXPECT_TRUE(skins.insert(m->LinkedSkin->ID).second) << "two missions for " << m->LinkedSkin->ID;
  }
  for (bool s : seen) EXPECT_TRUE(s);
}

TEST(SkinMissionTableTest, ABrokenTableIsRefusedWithTheFileAndTheReason) {
  testing::TempDataDir dir;
  // ICE is the single known skin, which makes FIRE in the last case unknown.
  const std::vector<ItemRef> items = {testing::MakeSkin("ICE", 10, 1)};
  struct Case {
    const char* name;
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {"not a list", R"({"missions": 3})", "\"missions\" list"},
      {"empty", R"({"missions": []})", "empty"},
      {"no id", R"({"missions": [{"MissionType": "Days", "Goal": 1}]})", "no ID"},
      {"twice", R"({"missions": [{"ID": "A", "MissionType": "Days", "Goal": 1},
                                 {"ID": "A", "MissionType": "Days", "Goal": 2}]})", "twice"},
      {"unknown type", R"({"missions": [{"ID": "A", "MissionType": "Jump", "Goal": 1}]})", "MissionType"},
      {"goal zero", R"({"missions": [{"ID": "A", "MissionType": "Days", "Goal": 0}]})", "Goal"},
      {"unknown skin", R"({"missions": [{"ID": "A", "MissionType": "Days", "Goal": 2, "LinkedSkin": "FIRE"}]})",
       "no skin FIRE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.path() + "/missions.json";
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // load; opening it again empties the file of the case before.
    std::ofstream(file) << c.json;
    std::vector<SkinMissionRef> out;
    std::string error;
    EXPECT_FALSE(LoadSkinMissions(file, items, out, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::vector<SkinMissionRef> out;
  std::string error;
  EXPECT_FALSE(LoadSkinMissions(dir.path() + "/none.json", items, out, error));
  EXPECT_NE(error.find("none.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace cubedig
