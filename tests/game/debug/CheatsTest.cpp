// The cheat panel: the manager's operations on the saved level and
// balances (saturating, never below zero), its rows in the debug overlay
// (installed once, labels, buttons, the time switch), and a reload that
// hands the panel to the new scene's rows. A headless world with the
// overlay as a model only, a shop and the manager.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOverlay.h"
#include "game/debug/CheatRows.h"
#include "game/debug/CheatsManager.h"
#include "game/economy/Shop.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The overlay is installed before the scene loads but stays hidden, so a test decides when the
// panel is built. Saved values and the scene's manager are reached afresh through the helpers, as
// a reload replaces the manager.
class CheatsTest : public ::testing::Test {
 protected:
  CheatsTest() {
    engine::Log::SetQuiet(true);
    overlay = engine::DebugOverlay::Install(engine);
    engine.RegisterScene("GamePlay", [this](engine::Scene& s) {
      engine::Engine& e = s.engine();
      e.CreateGameObject("Shop").AddComponent<Shop>();
      auto& m = e.CreateGameObject("CheatsManager").AddComponent<CheatsManager>();
      m.CheatRowTemplates = CheatRowPrefabs();
      // Counts how often the scene is built, which is how the reload test knows that a second
      // scene was made.
      ++builds;
    });
    engine.LoadSceneImmediate("GamePlay");
    engine.RunFrames(1, kDt);
  }
  // The scene builder captures this fixture, so the engine is shut down while the members are
  // still alive.
  ~CheatsTest() override { engine.Shutdown(); }

  CheatsManager& cheats() { return *CheatsManager::Instance(); }
  // The canvas does not exist until the overlay is first shown, so call SetVisible(true) before
  // using this or it dereferences null.
  engine::DebugRows& rows() { return *overlay->canvas()->accessButton()->parent(); }
  std::vector<std::string> RowTexts() {
    std::vector<std::string> out;
    for (const auto& r : rows().all()) out.push_back(r->name + ": " + r->text);
    return out;
  }
  // A failed ASSERT in here leaves this helper but not the calling test, which goes on with its
  // later checks.
  void Press(const char* row, const char* button) {
    std::string why;
    ASSERT_TRUE(overlay->Press(row, button, &why)) << why;
  }

  testing::TempDataDir dir;
  engine::Engine engine;
  engine::DebugOverlay* overlay = nullptr;
  int builds = 0;
};

// Every operation, from a saved start, to the saved value it must leave.
struct OperationCase {
  const char* name;
  std::function<void()> start;
  std::function<void(CheatsManager&)> op;
  const char* key;
  double expected;
};

// The cases share one set of saved values and run in order, so a case with an empty start begins
// from what earlier ones left. That is harmless where the operation sets a value outright.
TEST_F(CheatsTest, OperationsSaturateAndNeverGoBelowZero) {
  const float limit = Balances::kLimit;
  // INT_MAX - 5 plus a million would overflow an int, so the sum must be clamped. For coins, 12.7
  // plus 10 leaves 22, because the fraction is dropped.
  const std::vector<OperationCase> cases = {
      {"next level", [] { PlatformPrefs::SetInt("Level", 3); }, [](CheatsManager& m) { m.AddLevel(1); }, "Level", 4},
      {"previous level at 0", [] { PlatformPrefs::SetInt("Level", 0); }, [](CheatsManager& m) { m.AddLevel(-1); },
       "Level", 0},
      {"next level at the top", [] { PlatformPrefs::SetInt("Level", INT_MAX); },
       [](CheatsManager& m) { m.AddLevel(1); }, "Level", INT_MAX},
      {"negative level set", [] {}, [](CheatsManager& m) { m.SetLevel(-5); }, "Level", 0},
      {"a million gems", [] { PlatformPrefs::SetInt("Gems", 7); }, [](CheatsManager& m) { m.AddGems(1000000); },
       "Gems", 1000007},
      {"a million gems near the top", [] { PlatformPrefs::SetInt("Gems", INT_MAX - 5); },
       [](CheatsManager& m) { m.AddGems(1000000); }, "Gems", INT_MAX},
      {"a million gems taken from a few", [] { PlatformPrefs::SetInt("Gems", 500); },
       [](CheatsManager& m) { m.AddGems(-1000000); }, "Gems", 0},
      {"gems set below zero", [] {}, [](CheatsManager& m) { m.SetGems(-1); }, "Gems", 0},
      {"coins added to a fraction", [] { PlatformPrefs::SetFloat("Money", 12.7f); },
       [](CheatsManager& m) { m.AddCoins(10); }, "Money", 22},
      {"coins taken below zero", [] { PlatformPrefs::SetFloat("Money", 50.0f); },
       [](CheatsManager& m) { m.AddCoins(-100); }, "Money", 0},
      {"coins near the top", [limit] { PlatformPrefs::SetFloat("Money", limit); },
       [](CheatsManager& m) { m.AddCoins(1000000); }, "Money", limit},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.start();
    c.op(cheats());
    // Money is saved as a float and the others as ints, so each is read back by its own type. A
    // double holds INT_MAX exactly, so the cast loses nothing.
    if (std::string(c.key) == "Money") EXPECT_DOUBLE_EQ(PlatformPrefs::GetFloat(c.key), c.expected);
    else EXPECT_EQ(PlatformPrefs::GetInt(c.key), static_cast<int>(c.expected));
  }
}

TEST_F(CheatsTest, ChangingTheLevelPutsTheUpgradesBack) {
  for (const char* stage : {"Long", "Oil", "Power", "Size"}) PlatformPrefs::SetInt(stage, 3);
  cheats().AddLevel(-1);
  // The fallback of -1 tells a stage written back to 0 from one whose key is gone.
  for (const char* stage : {"Long", "Oil", "Power", "Size"}) EXPECT_EQ(PlatformPrefs::GetInt(stage, -1), 0) << stage;
}

TEST_F(CheatsTest, RowsArriveOnceWhenTheOverlayIsFirstShown) {
  EXPECT_EQ(overlay->canvas(), nullptr);
  EXPECT_FALSE(cheats()._initialized);
  // The values are saved before the panel is first shown, so the labels must read them when the
  // rows are installed. Money of 99.9 shows as 99, cut and not rounded.
  PlatformPrefs::SetInt("Level", 2);
  PlatformPrefs::SetInt("Gems", 40);
  PlatformPrefs::SetFloat("Money", 99.9f);
  overlay->SetVisible(true);
  EXPECT_TRUE(cheats()._initialized);
  // The comparison covers the order of the rows as well as their texts.
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Level: Level 2", "Gems: Gems 40", "Coins: Coins 99",
                                                   "Reload: Game scene", "Time: Freeze time"}));
  overlay->SetVisible(false);
  overlay->SetVisible(true);
  EXPECT_EQ(rows().all().size(), 5u) << "rows installed again on a later toggle";
}

TEST_F(CheatsTest, ButtonsChangeTheValueAndRefreshTheirLabel) {
  overlay->SetVisible(true);
  // No level is saved yet, so counting starts at 0 and goes 1, 2, 1.
  Press("Level", "+1");
  Press("Level", "+1");
  Press("Level", "-1");
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 1);
  EXPECT_EQ(rows().Find("Level")->text, "Level 1");

  // The first press leaves 500000 below the limit, the second is clamped and the third changes
  // nothing.
  PlatformPrefs::SetInt("Gems", INT_MAX - 1500000);
  for (int i = 0; i < 3; ++i) Press("Gems", "+1M");
  EXPECT_EQ(PlatformPrefs::GetInt("Gems"), INT_MAX);
  EXPECT_EQ(rows().Find("Gems")->text, "Gems " + std::to_string(INT_MAX));
  Press("Gems", "-1M");
  // The surplus that was clamped away is not remembered: one step down from the limit takes off
  // the full million.
  EXPECT_EQ(PlatformPrefs::GetInt("Gems"), INT_MAX - 1000000);

  // The coin buttons only read the money again.
  PlatformPrefs::SetFloat("Money", 250.0f);
  Press("Coins", "+");
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 250.0f);
  EXPECT_EQ(rows().Find("Coins")->text, "Coins 250");
  Press("Coins", "-");
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 250.0f);

  std::string why;
  // A press on an unknown button or row is refused, and the reason lists names that do exist.
  EXPECT_FALSE(overlay->Press("Gems", "+2M", &why));
  EXPECT_NE(why.find("+1M"), std::string::npos) << why;
  EXPECT_FALSE(overlay->Press("Lives", "+1", &why));
  EXPECT_NE(why.find("Level"), std::string::npos) << why;
}

TEST_F(CheatsTest, FreezingTimeGivesBackTheScaleItFound) {
  overlay->SetVisible(true);
  // The scale of 0 matters: switching off must restore the scale that was found, so a game already
  // stopped stays stopped and does not jump to 1.
  for (float before : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(before);
    engine.time().SetTimeScale(before);
    Press("Time", "on");
    EXPECT_TRUE(rows().Find("Time")->switchState());
    EXPECT_EQ(engine.time().TimeScale(), 0.0f);
    // Frames pass while time is frozen, so the remembered scale has to last across updates.
    engine.RunFrames(2, kDt);
    Press("Time", "off");
    EXPECT_FALSE(rows().Find("Time")->switchState());
    EXPECT_EQ(engine.time().TimeScale(), before);
  }
}

TEST_F(CheatsTest, AReloadHandsThePanelToTheNewScenesRows) {
  overlay->SetVisible(true);
  // A scale other than 1 shows that the reload restores the remembered value and not a default.
  engine.time().SetTimeScale(0.75f);
  Press("Time", "on");
  Press("Reload", "");
  engine.RunFrames(3, kDt);
  // One build comes from the fixture's constructor and one from the reload.
  EXPECT_EQ(builds, 2);
  // The frozen row went with its scene and gave the time back.
  EXPECT_EQ(engine.time().TimeScale(), 0.75f);
  // The overlay was already built: the new rows are there without a toggle.
  ASSERT_EQ(rows().all().size(), 5u);
  // The level is saved behind the panel's back, so a result of 7 shows that the new row works from
  // the saved value and not from a copy kept by the old scene.
  PlatformPrefs::SetInt("Level", 6);
  Press("Level", "+1");
  EXPECT_EQ(rows().Find("Level")->text, "Level 7");
  EXPECT_FALSE(rows().Find("Time")->switchState());
}

// No overlay is installed here, so the manager must leave its rows unset and stay uninitialised
// without failing, while its operations still write the saved values.
TEST(CheatsWithoutOverlayTest, TheManagerWorksWithoutAPanel) {
  engine::Log::SetQuiet(true);
  testing::TempDataDir dir;
  engine::Engine engine;
  engine.RegisterScene("GamePlay", [](engine::Scene& s) {
    auto& m = s.engine().CreateGameObject("CheatsManager").AddComponent<CheatsManager>();
    m.CheatRowTemplates = CheatRowPrefabs();
  });
  engine.LoadSceneImmediate("GamePlay");
  engine.RunFrames(2, kDt);
  CheatsManager* m = CheatsManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->_initialized);
  EXPECT_EQ(m->Rows(), nullptr);
  m->AddGems(5);
  EXPECT_EQ(PlatformPrefs::GetInt("Gems"), 5);
  engine.Shutdown();
}

}  // namespace
}  // namespace cubedig
