// The arm builder: size and power formulas in both scalings, boosted
// heads, stage clamping, and what a new arm is registered with.

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "game/excavator/ArmTemplates.h"
#include "game/excavator/Control.h"
#include "game/run/RunModes.h"
#include "game/excavator/Head.h"
#include "game/excavator/Upgrade.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/level/Cam.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

// Checks the head formulas as plain static functions with tables, then the arm that Upgrade builds
// from the stages saved in PlatformPrefs. A stage is saved first, then a rebuild is triggered by
// the game manager's start, UpdateLong or UpdateAllStage, and only then is the new head read. Each
// rebuild replaces stick and head, so the tests look the head up again through PlayerHead. The
// drill boost is a shared run flag that takes effect at the next rebuild.
struct PowerCase {
  int power, skinPercent;
  bool better;
  int amount;
};
class PowerTable : public ::testing::TestWithParam<PowerCase> {};
TEST_P(PowerTable, Formula) {
  const auto& c = GetParam();
  EXPECT_EQ(Upgrade::HeadPower(c.power, c.skinPercent, c.better), c.amount);
}
// Normal: power * 2 * (1 + whole hundreds of the skin percent), so 5 with 150 % gives 5 * 2 * 2 =
// 20, while 99 % adds nothing. Better: trunc(1.5 * power) * the same skin factor + 8, so 3 with
// 100 % gives 4 * 2 + 8 = 16. Both stop at 29: power 15 would be 30.
INSTANTIATE_TEST_SUITE_P(Cases, PowerTable,
                         ::testing::Values(PowerCase{0, 0, false, 0}, PowerCase{5, 0, false, 10},
                                           PowerCase{14, 0, false, 28}, PowerCase{15, 0, false, 29},
                                           PowerCase{5, 150, false, 20}, PowerCase{5, 99, false, 10},
                                           PowerCase{5, 200, false, 29}, PowerCase{5, 0, true, 15},
                                           PowerCase{0, 0, true, 8}, PowerCase{3, 100, true, 16},
                                           PowerCase{20, 0, true, 29}));

struct SizeCase {
  int size, skinPercent;
  bool better;
  float scale, radius;
};
class SizeTable : public ::testing::TestWithParam<SizeCase> {};
TEST_P(SizeTable, Formula) {
  const auto& c = GetParam();
  EXPECT_NEAR(Upgrade::HeadScale(c.size, c.skinPercent, c.better), c.scale, 1e-5f);
  EXPECT_NEAR(Upgrade::HeadRadius(c.size), c.radius, 1e-5f);
}
// Scale is 0.35 + 0.05 * size, or 0.6 + 0.025 * size in the better scaling, then raised by the
// skin percent: size 4 with 20 % gives 0.55 * 1.2 = 0.66. The radius shrinks as 0.7 - 0.07 * size
// but not below 0.3: size 6 would give 0.28. It depends on neither skin nor scaling.
INSTANTIATE_TEST_SUITE_P(Cases, SizeTable,
                         ::testing::Values(SizeCase{0, 0, false, 0.35f, 0.7f}, SizeCase{6, 0, false, 0.65f, 0.3f},
                                           SizeCase{10, 0, false, 0.85f, 0.3f}, SizeCase{3, 0, false, 0.5f, 0.49f},
                                           SizeCase{4, 20, false, 0.66f, 0.42f}, SizeCase{0, 0, true, 0.6f, 0.7f},
                                           SizeCase{8, 50, true, 1.2f, 0.3f}));

class UpgradeTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    AddGameManager();
    control = &gm->gameObject().AddComponent<Control>();
    upgrade = &gm->gameObject().AddComponent<Upgrade>();
    // Supplies the stick and head templates, so it has to come before anything makes Upgrade build
    // an arm.
    ArmTemplates::Configure(*upgrade);
    engine::GameObject& camGo = e.CreateGameObject("Main Camera");
    cam = &camGo.AddComponent<Cam>();
  }
  void TearDown() override {
    World::TearDown();
  }
  // Asks Upgrade anew on each call, because a Head reference kept across a rebuild would point to
  // the replaced arm.
  Head& PlayerHead() {
    Head* h = upgrade->PlayerHead();
    EXPECT_NE(h, nullptr);
    return *h;
  }
  float Radius() { return PlayerHead().GetComponent<engine::CapsuleCollider>()->radius(); }
  Control* control = nullptr;
  Upgrade* upgrade = nullptr;
  Cam* cam = nullptr;
};

TEST_F(UpgradeTest, BuildsTheSavedStagesAndRegistersTheHead) {
  PlatformPrefs::SetInt("Long", 2);
  PlatformPrefs::SetInt("Size", 6);
  PlatformPrefs::SetInt("Power", 5);
  e.RunFrames(1, 0.02f);  // the game manager's start rebuilds everything
  ASSERT_TRUE(upgrade->_currentStick);
  EXPECT_EQ(upgrade->_currentStick->name(), "Stick 2");
  EXPECT_EQ(upgrade->_currentStick->transform().position(), engine::Vec3(0.58f, 0, 0));
  Head& head = PlayerHead();
  // Size 6 gives 0.35 + 0.3 = 0.65 in x and y; the depth of 0.4 does not grow with the stage.
  EXPECT_EQ(head.transform().localScale(), engine::Vec3(0.65f, 0.65f, 0.4f));
  EXPECT_EQ(head.amount, 10);
  EXPECT_NEAR(Radius(), 0.3f, 1e-6f);
  // Control and camera each hold a reference to the head, so a rebuild has to hand them the new
  // one or they would follow a dead object.
  EXPECT_EQ(control->_head.Get(), head.GetComponent<engine::Rigidbody>());
  EXPECT_EQ(cam->_head.Get(), &head.transform());
  e.RunFrames(10, 0.02f);
  EXPECT_NEAR(head.rotationSpeed, 1.5f, 1e-6f);
  gm->events().OnGameStart.Invoke();
  EXPECT_EQ(head._randomRoll, 21);
}

TEST_F(UpgradeTest, RebuildReplacesTheArmAndDropsTheOldHead) {
  e.RunFrames(1, 0.02f);
  // Held as a Ref to follow both steps: the old arm is switched off at once but exists until the
  // frame ends, then the Ref turns false.
  engine::Ref<engine::GameObject> old = upgrade->_currentStick;
  PlatformPrefs::SetInt("Long", 5);
  upgrade->UpdateLong();
  EXPECT_FALSE(old->activeSelf());
  e.RunFrames(1, 0.02f);
  EXPECT_FALSE(old) << "destroyed at the end of the frame";
  EXPECT_EQ(upgrade->_currentStick->name(), "Stick 5");
  EXPECT_EQ(e.FindObjectsOfType<Head>().size(), 1u);
}

TEST_F(UpgradeTest, DamagedStagesStayWithinTheTemplates) {
  // Negative stages fall back to the first template and oversized ones to the last, 9. Unclamped,
  // a size of 1000000 would give a scale of about 50000, far over the limit of 2 below.
  for (auto [saved, expected] : {std::pair{-5, "Stick 0"}, {1000000, "Stick 9"}, {9, "Stick 9"}}) {
    PlatformPrefs::SetInt("Long", saved);
    PlatformPrefs::SetInt("Size", saved);
    PlatformPrefs::SetInt("Power", saved);
    upgrade->UpdateAllStage();
    ASSERT_TRUE(upgrade->_currentStick);
    EXPECT_EQ(upgrade->_currentStick->name(), expected);
    Head& head = PlayerHead();
    EXPECT_GE(head.amount, 0);
    EXPECT_LE(head.amount, Head::kMaxAmount);
    EXPECT_GT(head.transform().localScale().x, 0.0f);
    EXPECT_LT(head.transform().localScale().x, 2.0f);
  }
}

TEST_F(UpgradeTest, BoostedAndMaxHeads) {
  e.RunFrames(1, 0.02f);
  upgrade->MaxPower();
  EXPECT_EQ(PlayerHead().transform().localScale(), engine::Vec3(0.85f, 0.85f, 0.4f));
  EXPECT_EQ(PlayerHead().amount, 29);
  EXPECT_NEAR(Radius(), 0.3f, 1e-6f);
  // Returns to the saved stages. None were saved, so power is 0 and the radius is that of size 0.
  upgrade->CurrentPower();
  EXPECT_EQ(PlayerHead().amount, 0);
  EXPECT_NEAR(Radius(), 0.7f, 1e-6f);

  // A reference into the shared run state: writing to it changes what Upgrade sees, but the arm
  // stays as it is until UpdateLong rebuilds it.
  bool& drill = RunModes::Of(*upgrade).drillBoost;
  drill = true;
  upgrade->UpdateLong();
  EXPECT_EQ(upgrade->_currentStick->name(), "Stick 4") << "the boosted arm";
  EXPECT_EQ(PlayerHead().transform().localScale(), engine::Vec3(0.85f, 0.85f, 0.4f));
  EXPECT_EQ(PlayerHead().amount, 17);
  EXPECT_NEAR(Radius(), 0.4f, 1e-6f);
  upgrade->MaxPower();
  EXPECT_EQ(PlayerHead().amount, 29);
  drill = false;
  // The boost left the saved length alone, so the rebuild returns to stage 0.
  upgrade->UpdateLong();
  EXPECT_EQ(upgrade->_currentStick->name(), "Stick 0");
}

TEST_F(UpgradeTest, BetterScaling) {
  Preloader::BetterUpgradeScaling.IsEnabled = true;
  PlatformPrefs::SetInt("Size", 4);
  PlatformPrefs::SetInt("Power", 5);
  PlatformPrefs::SetInt("ScinSize", 10);
  PlatformPrefs::SetInt("ScinPower", 150);
  upgrade->UpdateAllStage();
  // Size 4 gives 0.6 + 0.1 = 0.7, and the skin adds 10 %.
  EXPECT_NEAR(PlayerHead().transform().localScale().x, 0.7f * 1.1f, 1e-5f);
  EXPECT_EQ(PlayerHead().amount, 22);  // trunc(1.5 * 5) * 2 + 8
}

}  // namespace
}  // namespace cubedig::testing
