// The one writer of the saved balances: every change saturates instead of
// overflowing, keeps what the game shows as a whole amount defined, and is
// announced so the labels and buttons follow.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// Inside cubedig the plain name testing means cubedig::testing, so gtest's own names need the
// leading ::.
class BalancesTest : public ::testing::Test {
 protected:
  engine::Scene& scene() { return e.activeScene(); }
  // Declared before the engine, so the temporary directory is set first and removed last, covering
  // the engine's whole life.
  testing::TempDataDir data;
  engine::Engine e;
};

TEST_F(BalancesTest, MoneyChangesSaturateAndAreAnnounced) {
  std::vector<float> heard;
  BalanceEvents::Of(scene()).MoneyChanged.Subscribe([&](float v) { heard.push_back(v); });
  Balances::AddMoney(scene(), 250.5f);
  Balances::SpendMoney(scene(), 1000.0f);  // never below zero
  // The event carries the new balance, not the change: spending 1000 out of 250.5 announces 0.
  EXPECT_EQ(heard, (std::vector<float>{250.5f, 0.0f}));

  Balances::AddMoney(scene(), -40.0f);  // the reduced-price purchase may go below zero
  EXPECT_FLOAT_EQ(Balances::Money(), -40.0f);

  Balances::SetMoney(scene(), 0.0f);
  // The sum would be 3e9, beyond the largest int of about 2.147e9, so the balance must stop at the
  // limit on the way.
  for (int i = 0; i < 300; ++i) Balances::AddMoney(scene(), 1e7f);  // ten million, again and again
  EXPECT_FLOAT_EQ(Balances::Money(), Balances::kLimit);
  EXPECT_EQ(Balances::WholeMoney(), std::numeric_limits<int>::max());

  const float before = Balances::Money();
  // NaN compares false with everything, so a plain range check could let it through and spoil the
  // balance for good.
  Balances::AddMoney(scene(), std::numeric_limits<float>::quiet_NaN());
  Balances::AddMoney(scene(), std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(Balances::Money(), before) << "a non-finite amount changes nothing";
  Balances::AddMoney(scene(), -std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(Balances::Money(), -Balances::kLimit);
}

TEST_F(BalancesTest, DamagedSavedBalancesReadAsDefinedWholeAmounts) {
  struct Case {
    float saved;
    int whole;
  };
  // Fractions are cut toward zero. Converting NaN, an infinity or 3e9 straight to int is undefined
  // in C++, so these need defined results: zero for NaN, the nearer end of the int range for the
  // others.
  for (const Case& c : {Case{12.9f, 12}, Case{-3.5f, -3}, Case{std::numeric_limits<float>::quiet_NaN(), 0},
                        Case{std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
                        Case{-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
                        Case{3e9f, std::numeric_limits<int>::max()}}) {
    PlatformPrefs::SetFloat("PrestigePoints", c.saved);
    EXPECT_EQ(Balances::WholePrestigePoints(), c.whole) << c.saved;
  }
  PlatformPrefs::SetFloat("PrestigePoints", std::numeric_limits<float>::quiet_NaN());
  // NaN plus 5 would stay NaN, so the stored value has to be replaced by zero before adding.
  Balances::AddPrestigePoints(scene(), 5.0f);
  EXPECT_FLOAT_EQ(Balances::PrestigePoints(), 5.0f) << "a damaged balance starts again from zero";
}

TEST_F(BalancesTest, GemsSaturateAtTheIntRangeBothWays) {
  int announced = 0;
  BalanceEvents::Of(scene()).GemsChanged.Subscribe([&](int) { ++announced; });
  PlatformPrefs::SetInt("Gems", std::numeric_limits<int>::max() - 1);
  Balances::AddGems(scene(), 10);
  EXPECT_EQ(Balances::Gems(), std::numeric_limits<int>::max());
  PlatformPrefs::SetInt("Gems", std::numeric_limits<int>::min() + 1);
  // The lowest int has no positive counterpart in int, so it cannot simply be negated. The exact
  // result is (min + 1) - min = 1.
  Balances::SpendGems(scene(), std::numeric_limits<int>::min());  // spending a negative amount adds
  EXPECT_EQ(Balances::Gems(), 1);
  // The first call goes from 1 to min + 2; the second would pass the lower end and stops there.
  Balances::SpendGems(scene(), std::numeric_limits<int>::max());
  Balances::SpendGems(scene(), std::numeric_limits<int>::max());
  EXPECT_EQ(Balances::Gems(), std::numeric_limits<int>::min());
  // One announcement for each of the four Balances calls, saturated ones included; the direct
  // SetInt writes announce nothing.
  EXPECT_EQ(announced, 4);
}

}  // namespace
}  // namespace cubedig
