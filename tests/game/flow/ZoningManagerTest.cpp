/*
 * Checks how the zoning manager picks scenery, with the level choosing a cycle and the run counter
 * choosing a day within it, and how it swaps sky and ground. Tests set the counter or the stored
 * preferences, call Refresh and run a frame, so that replaced scenery is really gone before they
 * search for it. Scenery is recognised by name alone, because the generated prefabs are empty
 * objects.
 */
#include "game/flow/ZoningManager.h"

#include <gtest/gtest.h>

#include "game/flow/ZoningScenery.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

engine::Prefab Named(const std::string& name) {
  return {name, [](engine::GameObject&) {}};
}

// Cycle("A", 2) yields ASky0 with AGround0 and ASky1 with AGround1. Shown() compares only the last
// character of the names, so day numbers must stay in single digits.
ZoningCycleConfig Cycle(const std::string& tag, int days) {
  ZoningCycleConfig c;
  for (int d = 0; d < days; ++d)
    c.DayConfigs.push_back({Named(tag + "Sky" + std::to_string(d)), Named(tag + "Ground" + std::to_string(d))});
  return c;
}

class ZoningManagerTest : public testing::MenuFixture {
 protected:
  ZoningManagerTest() {
    // The feature configuration is static and shared by all tests, so it is reset both here and in
    // the destructor. The feature is off after a reset and has to be switched on.
    Preloader::ResetFeatureConfiguration();
    Preloader::EnvironmentConfig.IsEnabled = true;
  }
  ~ZoningManagerTest() override { Preloader::ResetFeatureConfiguration(); }
  void Build(std::vector<ZoningCycleConfig> configs) {
    // The configs are captured by value, so the scene builder keeps its own copy.
    Load("GamePlay", [this, configs](engine::Engine& e) {
      zoning = &e.CreateGameObject("Zoning").AddComponent<ZoningManager>();
      zoning->Configs = configs;
      standIn = &e.CreateGameObject("AuthoredGround");
      zoning->ControlElements = {standIn};
    });
    Frames(1);
  }
  // The day whose sky and ground stand in the scene, "" when none or a mix.
  std::string Shown() const {
    const engine::Transform* sky = zoning->_currentSky.Get();
    const engine::Transform* ground = zoning->_currentGround.Get();
    if (!sky || !ground) return "";
    const std::string s = sky->gameObject().name(), g = ground->gameObject().name();
    return s.back() == g.back() ? std::string(1, s.back()) : "";
  }
  ZoningManager* zoning = nullptr;
  engine::Ref<engine::GameObject> standIn;
};

TEST_F(ZoningManagerTest, TwoDaysChangeEveryFourRunsAndTheCounterReturnsToZero) {
  Build({Cycle("A", 2)});
  EXPECT_FALSE(standIn) << "the authored stand-in scenery is removed";
  // Two days of four runs make a cycle of 8: rounds 0 to 3 show day 0, rounds 4 to 7 show day 1.
  // Round 8 shows day 0 again and the counter itself is put back to 0.
  for (int round = 0; round <= 8; ++round) {
    zoning->SetRoundIndex(round);
    zoning->Refresh();
    Frames(1);
    EXPECT_EQ(Shown(), round >= 4 && round <= 7 ? "1" : "0") << "RoundIndex " << round;
    EXPECT_EQ(zoning->RoundIndex(), round == 8 ? 0 : round);
  }
}

TEST_F(ZoningManagerTest, OnlyOneSceneryAtATimeAndNoRebuildOnTheSameDay) {
  Build({Cycle("A", 2)});
  engine::Transform* first = zoning->_currentSky.Get();
  // Round 3 is the last run of day 0, so the sky must be the very same object. Round 4 crosses
  // into day 1.
  zoning->SetRoundIndex(3);
  zoning->Refresh();
  Frames(1);
  EXPECT_EQ(zoning->_currentSky.Get(), first) << "same day: nothing rebuilt";
  zoning->SetRoundIndex(4);
  zoning->Refresh();
  Frames(1);
  EXPECT_EQ(engine.Find("ASky0"), nullptr);
  EXPECT_NE(engine.Find("ASky1"), nullptr);
  EXPECT_EQ(engine.Find("AGround0"), nullptr);
}

TEST_F(ZoningManagerTest, TheLevelPicksTheCycle) {
  // Written before the scene is built, because the manager picks its scenery as the scene starts.
  PlatformPrefs::SetInt("Level", 3);
  Build({Cycle("A", 2), Cycle("B", 3)});
  EXPECT_NE(engine.Find("BSky0"), nullptr) << "level 3 of two cycles takes the second";
}

TEST_F(ZoningManagerTest, DamagedSavesNeverIndexOutOfRange) {
  PlatformPrefs::SetInt("Level", -7);
  PlatformPrefs::SetInt("QuilloZoningIndex", -30);
  Build({Cycle("A", 2), Cycle("B", 2)});
  EXPECT_NE(engine.Find("ASky0"), nullptr);
  EXPECT_EQ(zoning->RoundIndex(), 0);
  // This still fits an int and is a multiple of the 8-run cycle, so the counter comes back as 0.
  PlatformPrefs::SetInt("QuilloZoningIndex", 2000000000);
  zoning->Refresh();
  Frames(1);
  EXPECT_EQ(zoning->RoundIndex(), 0);
}

TEST_F(ZoningManagerTest, OffByDefault) {
  // Undoes the constructor's switch before the scene is built. The manager must then leave the
  // authored ground alone and build nothing.
  Preloader::EnvironmentConfig.IsEnabled = false;
  Build({Cycle("A", 2)});
  EXPECT_TRUE(standIn);
  EXPECT_EQ(engine.Find("ASky0"), nullptr);
}

TEST_F(ZoningManagerTest, OurSceneryCyclesBuildSkiesAndGrounds) {
  const std::vector<ZoningCycleConfig> cycles = ZoningScenery::DefaultCycles();
  ASSERT_GE(cycles.size(), 2u);
  Build(cycles);
  ASSERT_TRUE(zoning->_currentSky);
  ASSERT_TRUE(zoning->_currentGround);
  EXPECT_FALSE(zoning->_currentGround->children().empty()) << "a ground carries its props";
}

}  // namespace
}  // namespace cubedig
