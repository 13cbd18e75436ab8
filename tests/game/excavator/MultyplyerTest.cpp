// Field bonuses: what each kind grants, its label, and its lifetime.

#include <gtest/gtest.h>

#include "engine/render/WorldLabel.h"
#include "game/run/RunEvents.h"
#include "game/excavator/Multyplyer.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Sell.h"
#include "game/foundation/TextExtension.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

class MultyplyerTest : public FuelSellWorld {
 protected:
  // The member pointer picks the kind of bonus. The flag and label must be set before the frame
  // runs, because the bonus has been granted by the time this returns.
  Multyplyer& Pickup(bool Multyplyer::*flag) {
    engine::GameObject& go = e.CreateGameObject("Pickup");
    auto& label = go.AddComponent<engine::WorldLabel>();
    auto& m = go.AddComponent<Multyplyer>();
    m._t = label;
    m.*flag = true;
    Frames(1);
    return m;
  }
};

// The value is random, hence 20 rounds, and the small margin absorbs float rounding at both ends.
TEST_F(MultyplyerTest, MultiplierBonusSetsXBetweenOnePointTwoAndOnePointNine) {
  auto& sell = e.CreateGameObject("Sell").AddComponent<Sell>();
  Frames(1);
  for (int i = 0; i < 20; ++i) {
    Multyplyer& m = Pickup(&Multyplyer::_isX);
    EXPECT_GE(sell.X, 1.2f - 1e-6f);
    EXPECT_LE(sell.X, 1.9f + 1e-6f);
    EXPECT_EQ(m.LabelText(), "x" + TextExtension::ShortestFloat(sell.X));
    EXPECT_EQ(m.GetComponent<engine::WorldLabel>()->text, m.LabelText());
  }
}

// Earlier pickups are still alive in later rounds. Since the money is zeroed each time and must
// match the newest label, this also shows that a pickup pays only once.
TEST_F(MultyplyerTest, CashBonusBanksTensAtOnce) {
  for (int i = 0; i < 20; ++i) {
    PlatformPrefs::SetFloat("Money", 0.0f);
    Multyplyer& m = Pickup(&Multyplyer::_isCash);
    const int cash = static_cast<int>(PlatformPrefs::GetFloat("Money"));
    EXPECT_EQ(cash % 10, 0);
    EXPECT_GE(cash, 100);
    EXPECT_LE(cash, 490);
    EXPECT_EQ(m.LabelText(), std::to_string(cash) + "$");
  }
}

// Starting from 20, the gauge gains 5 to 14 units, which stays below the 60 maximum without the
// shop, so clamping cannot hide the amount.
TEST_F(MultyplyerTest, FuelAndPowerBonusesReachTheGaugeAndTheTimer) {
  Preloader::ShopConfig.UpgradeShop = false;
  auto& oil = e.CreateGameObject("Oil").AddComponent<Oil>();
  gm->state().currentOilUI = oil;
  Frames(1);
  oil.CurrentOilValue = 20.0f;
  Pickup(&Multyplyer::_isOil);
  EXPECT_GE(oil.CurrentOilValue, 25.0f);
  EXPECT_LE(oil.CurrentOilValue, 34.0f);

  float seconds = 0.0f;
  RunEvents::Of(e.activeScene()).powerPickup.Subscribe([&](float s) { seconds = s; });
  Pickup(&Multyplyer::_isPower);
  EXPECT_GE(seconds, 5.0f);
  EXPECT_LE(seconds, 19.0f);
}

// The reference turns false once the object is destroyed, so it can be tested safely after 1.8 s
// and again after about 2.2 s.
TEST_F(MultyplyerTest, PickupVanishesAfterTwoSeconds) {
  engine::Ref<engine::GameObject> go(Pickup(&Multyplyer::_isCash).gameObject());
  e.RunSeconds(1.8f);
  EXPECT_TRUE(go);
  e.RunSeconds(0.4f);
  EXPECT_FALSE(go);
}

}  // namespace
}  // namespace cubedig::testing
