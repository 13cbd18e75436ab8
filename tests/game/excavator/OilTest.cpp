// The fuel gauge: filling with and without the shop, the drain's real-time
// ticks, the bonus bar first, eco mode, refills and the empty tank.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/run/RunModes.h"
#include "game/excavator/LostFuelScreen.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Sell.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

// Exercises the fuel gauge by itself: AddGauge wires it, a frame lets it fill, and the tests then
// set the stick, start the drain and let time pass. Shop settings and saved values that shape the
// first fill have to be in place before that frame.
class OilTest : public FuelSellWorld {
 protected:
  // The gauge as the HUD carries it; brought alive (Start fills it) by
  // the next frame.
  Oil& AddGauge() {
    // All references are set before any frame runs, since the first fill already uses the images,
    // the frame and the tank item. The frame's height of 79 is the size it has before any tank
    // machine is counted in.
    engine::GameObject& go = e.CreateGameObject("Oil");
    go.AddComponent<engine::RectTransform>();
    engine::GameObject& frame = e.CreateGameObject("Frame", &go.transform());
    auto& frameRect = frame.AddComponent<engine::RectTransform>();
    frameRect.SetSizeDelta({36.77f, 79.0f});
    engine::GameObject& fill = e.CreateGameObject("Fill", &frame.transform());
    fill.AddComponent<engine::RectTransform>();
    auto& fillImage = fill.AddComponent<engine::Image>();
    engine::GameObject& bonus = e.CreateGameObject("Bonus", &frame.transform());
    bonus.AddComponent<engine::RectTransform>();
    auto& bonusImage = bonus.AddComponent<engine::Image>();
    engine::GameObject& low = e.CreateGameObject("Low", &go.transform());
    oil = &go.AddComponent<Oil>();
    oil->_gaugeParent = frameRect;
    oil->_fillImage = fillImage;
    oil->_bonusFillImage = bonusImage;
    oil->_lowOil = low;
    oil->MaxOilUpgrade = ItemOf("TANK");
    oil->joystick = stick;
    gm->state().currentOilUI = oil;
    return *oil;
  }
  float MainBar() const { return oil->_fillImage->fillAmount(); }
  Oil* oil = nullptr;
};

// One saved state with the fuel and the gauge maximum it should give.
struct FillCase {
  const char* name;
  bool shop;
  int stage;
  int tanks;
  float fuel;
  float maxOil;
};

// Fuel is 60 + 5 × stage. With the shop the maximum is 110 + 5 × tanks, whatever the stage;
// without it the maximum equals the fuel and tanks are ignored. Bad saved values are held in
// range: negatives count as 0, tanks stop at 5 (135), and the huge stage is cut to 1,000,000,
// giving 5,000,060.
TEST_F(OilTest, FillingSetsFuelAndGaugeMaximum) {
  const FillCase cases[] = {
      {"stage 0, shop with 10 stages", true, 0, 0, 60.0f, 110.0f},
      {"stage 3 and 2 tanks", true, 3, 2, 75.0f, 120.0f},
      {"stage 0 without the shop", false, 0, 0, 60.0f, 60.0f},
      {"stage 4 without the shop", false, 4, 3, 80.0f, 80.0f},
      {"negative saved stage", true, -40, 0, 60.0f, 110.0f},
      {"negative tank count", true, 0, -3, 60.0f, 110.0f},
      {"tank count beyond the machine's maximum", true, 0, 1000000000, 60.0f, 135.0f},
      {"huge saved stage", false, 2000000000, 0, 5000060.0f, 5000060.0f},
  };
  AddGauge();
  Frames(1);
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Preloader::ShopConfig.UpgradeShop = c.shop;
    PlatformPrefs::SetInt("Oil", c.stage);
    Own("TANK", c.tanks);
    // Resetting the remembered level makes the new maximum apply at once. A change between two
    // known levels would spread over a second, as the next test shows, and the checks below would
    // read the old value.
    oil->lastUpgradeLevel = -1;
    oil->UpdateValues();
    EXPECT_FLOAT_EQ(oil->CurrentOilValue, c.fuel);
    EXPECT_FLOAT_EQ(oil->MaxOil, c.maxOil);
    EXPECT_FLOAT_EQ(MainBar(), c.fuel / c.maxOil);
    EXPECT_FALSE(oil->_lowOil->activeSelf());
  }
}

// The maximum moves from 115 to 125 for one and three tanks, and the frame's height covers the
// same share, n/5, of the way from its smallest size to 158.33.
TEST_F(OilTest, TankMachinesGrowTheFrameAndTheMaximumOverOneSecond) {
  Own("TANK", 1);
  AddGauge();
  Frames(1);
  const float smallest = oil->Smallest.y;
  EXPECT_FLOAT_EQ(oil->MaxOil, 115.0f);
  EXPECT_NEAR(oil->_gaugeParent->sizeDelta().y, smallest + (158.33f - smallest) / 5.0f, 1e-3f);

  Own("TANK", 3);
  oil->UpdateValues();
  EXPECT_FLOAT_EQ(oil->MaxOil, 115.0f);  // starts from the old maximum
  e.RunSeconds(0.5f);
  EXPECT_GT(oil->MaxOil, 115.0f);
  EXPECT_LT(oil->MaxOil, 125.0f);
  // Brings the total to 1.2 s, past the one-second tween, so the end values must be exact.
  e.RunSeconds(0.7f);
  EXPECT_FLOAT_EQ(oil->MaxOil, 125.0f);
  EXPECT_NEAR(oil->_gaugeParent->sizeDelta().y, smallest + (158.33f - smallest) * 3.0f / 5.0f, 1e-3f);
  EXPECT_EQ(oil->lastUpgradeLevel, 3);
}

// With stage 3, two tanks and a full stick each tick costs 1.05. The first comes on the next frame
// and three more follow within 0.9 s, so 75 falls to 70.8; the bar shows that against the maximum
// of 120.
TEST_F(OilTest, EveryTickSpendsByStickAndStages) {
  PlatformPrefs::SetInt("Oil", 3);
  Own("TANK", 2);
  AddGauge();
  Frames(1);
  stick->direction = {1.0f, 0.0f};
  oil->StartSpendingOil();
  Frames(1);  // the first tick comes on the next frame
  EXPECT_NEAR(oil->CurrentOilValue, 75.0f - 1.05f, 1e-4f);
  EXPECT_NEAR(oil->step, 1.05f, 1e-6f);
  // 0.3 s of real time per tick.
  e.RunSeconds(0.9f);
  EXPECT_NEAR(oil->CurrentOilValue, 75.0f - 4 * 1.05f, 1e-3f);
  EXPECT_NEAR(MainBar(), oil->CurrentOilValue / 120.0f, 1e-5f);
}

// Two minutes would hold about 400 ticks. The drain stays switched on throughout, but a tick costs
// nothing while the stick has no deflection.
TEST_F(OilTest, RestingStickSpendsNothing) {
  AddGauge();
  Frames(1);
  oil->StartSpendingOil();
  e.RunSeconds(120.0f, 30.0f);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 60.0f);
  EXPECT_TRUE(oil->_spendingOil);
}

TEST_F(OilTest, HalfDeflectionSpendsHalf) {
  Preloader::ShopConfig.UpgradeShop = false;
  AddGauge();
  Frames(1);
  // The cost follows the length of the stick vector, not its components: √(0.09 + 0.16) = 0.5, so
  // one tick takes 60 to 59.5.
  stick->direction = {0.3f, 0.4f};
  oil->StartSpendingOil();
  Frames(1);
  EXPECT_NEAR(oil->CurrentOilValue, 59.5f, 1e-5f);
}

// Ticks run on real time, so both a pause and a stall need their own guard. Ten seconds at time
// scale 0 would otherwise cost 33 ticks, and the 4 s frame about 13. Afterwards one normal
// interval costs exactly one unit again.
TEST_F(OilTest, PausedFramesAndStallsDoNotDrain) {
  Preloader::ShopConfig.UpgradeShop = false;
  AddGauge();
  Frames(1);
  stick->direction = {1.0f, 0.0f};
  oil->StartSpendingOil();
  Frames(1);
  ASSERT_FLOAT_EQ(oil->CurrentOilValue, 59.0f);
  e.time().SetTimeScale(0.0f);
  e.RunSeconds(10.0f);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 59.0f);
  e.time().SetTimeScale(1.0f);
  e.Tick(4.0f);  // one long stall
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 59.0f);
  e.RunSeconds(0.31f);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 58.0f);
}

// Bonus fuel is drained while it is at least as high as the main fuel. The tick that finds it
// lower, here 59.5 against 60, sets it to -1 as used up and takes its unit from the main fuel
// instead.
TEST_F(OilTest, BonusFuelIsSpentFirst) {
  Preloader::ShopConfig.UpgradeShop = false;
  // A bubble manager that is not a multiplier source multiplies by one.
  PlatformPrefs::SetInt("ScinOil", 10);
  AddGauge();
  oil->_bubbleBonusManager = e.CreateGameObject("Bubble").AddComponent<TestStick>();
  Frames(1);
  // 60 · (1 + 10/100), clamped to the gauge's 60 without the shop.
  EXPECT_FLOAT_EQ(oil->CurrentBonusOilValue, 60.0f);

  // Raised above the 60 maximum so that a bonus of 62.5 fits the gauge and can be seen to sink
  // below the main fuel.
  oil->MaxOil = 100.0f;
  oil->CurrentBonusOilValue = 62.5f;
  stick->direction = {1.0f, 0.0f};
  oil->StartSpendingOil();
  Frames(1);
  EXPECT_FLOAT_EQ(oil->CurrentBonusOilValue, 61.5f);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 60.0f);
  e.RunSeconds(0.6f);  // two more ticks: 60.5, then 59.5 — below the main fuel
  EXPECT_FLOAT_EQ(oil->CurrentBonusOilValue, 59.5f);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 60.0f);
  e.RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(oil->CurrentBonusOilValue, -1.0f);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 59.0f);
}

// One tick costs 11 units here instead of 1, so 60 falls to 49 on the first frame.
TEST_F(OilTest, ForcedBonusLevelBurnsElevenTimesFaster) {
  Preloader::ShopConfig.UpgradeShop = false;
  RunModes::Of(e.activeScene()).forceBonusLevel = true;
  AddGauge();
  Frames(1);
  stick->direction = {1.0f, 0.0f};
  oil->StartSpendingOil();
  Frames(1);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 49.0f);
}

// The drain is started but spends nothing while EcoMode holds. The timer runs down from 30
// alongside it; when it ends, eco mode switches itself off, its visual disappears and ticks cost
// fuel again without a new start.
TEST_F(OilTest, EcoModeSuspendsTheDrainForItsTimer) {
  Preloader::ShopConfig.UpgradeShop = false;
  AddGauge();
  engine::GameObject& ecoParent = e.CreateGameObject("EcoParent");
  engine::GameObject& ecoVisual = e.CreateGameObject("EcoVisual");
  ecoParent.SetActive(false);
  ecoVisual.SetActive(false);
  oil->EcoParent = ecoParent;
  oil->EcoVisual = ecoVisual;
  Frames(1);
  gm->state().EcoMode = true;
  gm->state().EcoTimer = 30.0f;
  stick->direction = {1.0f, 0.0f};
  oil->StartSpendingOil();
  e.RunSeconds(10.0f);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 60.0f);
  EXPECT_TRUE(ecoParent.activeSelf());
  EXPECT_TRUE(ecoVisual.activeSelf());
  EXPECT_NEAR(gm->state().EcoTimer, 20.0f, 0.05f);
  e.RunSeconds(20.1f);
  EXPECT_FALSE(gm->state().EcoMode);
  EXPECT_FALSE(ecoVisual.activeSelf());
  e.RunSeconds(1.0f);
  EXPECT_LT(oil->CurrentOilValue, 60.0f);
  oil->StopSpend();
  EXPECT_FALSE(oil->_spendingOil);
  // The eco parent is checked only after StopSpend, since stopping the drain has to hide it.
  EXPECT_FALSE(ecoParent.activeSelf());
}

// A top-up is capped at the maximum: 55 + 10 stops at 60, while 40 + 7 gives 47. The low-fuel sign
// is updated with it, so a tank at 12 of 60 still shows the sign after refuelling.
TEST_F(OilTest, AddOilTopsUpOrFillsTheTank) {
  Preloader::ShopConfig.UpgradeShop = false;
  AddGauge();
  Frames(1);
  oil->CurrentOilValue = 55.0f;
  oil->AddOil(10);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 60.0f);
  oil->CurrentOilValue = 40.0f;
  oil->AddOil(7);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 47.0f);
  oil->CurrentOilValue = 10.0f;
  oil->AddOil(2);
  EXPECT_TRUE(oil->_lowOil->activeSelf());
}

// Two tanks make the maximum 120, so the refill gives 18 units and the bar stands at 0.15.
TEST_F(OilTest, RefillAfterMiniGameGivesFifteenPercentOfTheFullGauge) {
  Own("TANK", 2);
  AddGauge();
  Frames(1);
  oil->CurrentOilValue = 0.0f;
  oil->RefillAfterMiniGame();
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 0.15f * 120.0f);
  EXPECT_FLOAT_EQ(MainBar(), 0.15f);
}

TEST_F(OilTest, RefillPunchesTheGaugeAndSettlesBack) {
  AddGauge();
  Frames(1);
  oil->AnimateOil();
  // The peak can fall on any frame, so the largest scale over half a second is kept instead of
  // sampling one moment.
  float largest = 1.0f;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    largest = std::max(largest, oil->transform().localScale().x);
  }
  EXPECT_GT(largest, 1.2f);
  e.RunSeconds(0.2f);
  EXPECT_NEAR(oil->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(OilTest, AnEmptyTankOpensTheOutOfFuelScreen) {
  Preloader::ShopConfig.UpgradeShop = false;
  AddGauge();
  engine::GameObject& screenGo = e.CreateGameObject("LostFuel");
  auto& screen = screenGo.AddComponent<LostFuelScreen>();
  engine::GameObject& earned = e.CreateGameObject("Earned", &screenGo.transform());
  earned.AddComponent<engine::RectTransform>();
  screen._earned = earned.AddComponent<engine::Label>();
  engine::GameObject& offer = e.CreateGameObject("OutOfOilRv");
  offer.SetActive(false);
  gm->_outOfOilRv = offer;
  Frames(1);
  gm->StartGame();
  stick->direction = {1.0f, 0.0f};
  e.RunSeconds(17.0f);
  EXPECT_GT(oil->CurrentOilValue, 0.0f);
  e.RunSeconds(1.2f);
  EXPECT_LE(oil->CurrentOilValue, 0.0f);
  EXPECT_FALSE(oil->_spendingOil);
  EXPECT_EQ(screen._earned->text(), "+200$");
  EXPECT_TRUE(offer.activeSelf());
  EXPECT_FALSE(gm->state().canMove);
}

// On this path the first tick comes only after a full 0.3 s, not on the next frame, so 0.95 s
// holds three ticks instead of four. Each costs 0.75 with rail digging on and writes one log line.
TEST_F(OilTest, DrainRoutineWithoutTheOptimisedPath) {
  Preloader::OptimizationConfig.IsEnabled = false;
  Preloader::ShopConfig.UpgradeShop = false;
  Preloader::RailDigging.IsEnabled = true;
  AddGauge();
  Frames(1);
  stick->direction = {1.0f, 0.0f};
  engine::LogCapture log;
  oil->StartSpendingOil();
  e.RunSeconds(0.95f);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 60.0f - 3 * 0.75f);
  EXPECT_EQ(log.Count("Eco Mode"), 3u);
  oil->StopSpend();
  // A routine that outlived StopSpend would take about three more ticks in this second, so the
  // unchanged fuel shows that it has really ended.
  e.RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 60.0f - 3 * 0.75f);
}

}  // namespace
}  // namespace cubedig::testing
