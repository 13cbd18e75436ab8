// The out-of-fuel screen's earnings text and its hand-over.

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/LostFuelScreen.h"
#include "game/excavator/Sell.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

// Fractions round up, so 0.25 shows as 1 and 10.2 as 11, while zero earnings show the 200 minimum.
// A sum beyond the int range, such as 1e12, is held at the largest int instead of overflowing in
// the conversion.
TEST(LostFuelScreenText, EarningsRoundUpAndAnEmptyRunShowsTheMinimum) {
  struct Case {
    float delta;
    const char* text;
  } cases[] = {{0.0f, "+200$"}, {0.25f, "+1$"}, {10.2f, "+11$"}, {12.0f, "+12$"}, {1e12f, "+2147483647$"}};
  for (const Case& c : cases) EXPECT_EQ(LostFuelScreen::EarnedText(c.delta), c.text) << c.delta;
}

class LostFuelScreenTest : public FuelSellWorld {};

// The offer object starts inactive and the three panels start active, so each check at the end
// proves a change made by FuelLost. The text comes from the linked Sell's deltaMoney: 33.3 rounds
// up to 34, and the 200 minimum does not apply once something was earned.
TEST_F(LostFuelScreenTest, FuelLostHidesThePanelsShowsTheRunsMoneyAndHandsOver) {
  engine::GameObject& go = e.CreateGameObject("LostFuel");
  auto& screen = go.AddComponent<LostFuelScreen>();
  engine::GameObject& earned = e.CreateGameObject("Earned", &go.transform());
  earned.AddComponent<engine::RectTransform>();
  screen._earned = earned.AddComponent<engine::Label>();
  engine::GameObject* panels[3];
  for (auto*& p : panels) p = &e.CreateGameObject("Panel", &go.transform());
  screen._baseScreen = *panels[0];
  screen._getMoreMoneyScreen = *panels[1];
  screen._getMoreFuelScreen = *panels[2];
  auto& sell = e.CreateGameObject("Sell").AddComponent<Sell>();
  screen._sell = sell;
  engine::GameObject& offer = e.CreateGameObject("OutOfOilRv");
  offer.SetActive(false);
  gm->_outOfOilRv = offer;
  Frames(1);
  sell.deltaMoney = 33.3f;
  screen.FuelLost();
  for (auto* p : panels) EXPECT_FALSE(p->activeSelf());
  EXPECT_EQ(screen._earned->text(), "+34$");
  EXPECT_TRUE(offer.activeSelf());
}

}  // namespace
}  // namespace cubedig::testing
