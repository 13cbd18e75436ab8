// The money counter: banked money truncated plus the run's earnings
// rounded up, in the shared number format with "$".

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/Money.h"
#include "game/excavator/Sell.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

class MoneyTest : public FuelSellWorld {
 protected:
  void SetUp() override {
    FuelSellWorld::SetUp();
    engine::GameObject& go = e.CreateGameObject("Money");
    go.AddComponent<engine::RectTransform>();
    money = &go.AddComponent<Money>();
    money->text = go.AddComponent<engine::Label>();
    sell = &e.CreateGameObject("Sell").AddComponent<Sell>();
    Frames(1);
  }
  std::string Shows(float banked, float delta) {
    PlatformPrefs::SetFloat("Money", banked);
    sell->deltaMoney = delta;
    Frames(1);
    return money->text->text();
  }
  Money* money = nullptr;
  Sell* sell = nullptr;
};

TEST_F(MoneyTest, LabelShowsBankedPlusRunEarnings) {
  struct Case {
    float banked, delta;
    const char* text;
  } cases[] = {{120.7f, 10.2f, "131$"}, {0.0f, 0.0f, "0$"},     {999.0f, 0.5f, "1000$"},
               {1400.0f, 100.0f, "1.5k$"}, {2000.0f, 0.0f, "2k$"}, {1e30f, 5.0f, "2147483.6k$"}};
  for (const Case& c : cases) EXPECT_EQ(Shows(c.banked, c.delta), c.text) << c.banked << " + " << c.delta;
  EXPECT_EQ(money->_lastMoney, std::numeric_limits<int>::max());
}

TEST_F(MoneyTest, UpdateValueOnlyRewritesOnChange) {
  Shows(50.0f, 0.0f);
  money->text->SetText("stale");
  money->UpdateValue();
  EXPECT_EQ(money->text->text(), "stale");
  PlatformPrefs::SetFloat("Money", 51.0f);
  money->UpdateValue();
  EXPECT_EQ(money->text->text(), "51$");
}

TEST_F(MoneyTest, InventoryChangesReachTheLabelAtOnce) {
  Shows(10.0f, 0.0f);
  inventory->AddMoney(5.0f);
  EXPECT_EQ(money->text->text(), "15$");
  inventory->SpendMoney(100.0f);
  EXPECT_EQ(money->text->text(), "0$");
}

// In a window a gain counts up on the label while the figure is there at
// once; a loss, and a headless game, show the figure at once.
TEST_F(MoneyTest, AGainCountsUpOnTheLabelWhileTheFigureIsThereAtOnce) {
  Shows(10.0f, 0.0f);
  money->countUp = true;
  money->countSeconds = 0.5f;
  PlatformPrefs::SetFloat("Money", 1010.0f);
  Frames(1);
  EXPECT_EQ(money->_lastMoney, 1010) << "the figure does not lag";
  EXPECT_EQ(money->Shown(), 1010);
  const std::string early = money->text->text();
  EXPECT_NE(early, "10$");
  EXPECT_NE(early, "1.0k$");
  Frames(10);
  EXPECT_NE(money->text->text(), early) << "still counting";
  Frames(30);
  EXPECT_EQ(money->text->text(), "1.0k$");
  // A gain mid-count goes on from what the label shows, never back.
  PlatformPrefs::SetFloat("Money", 1500.0f);
  Frames(40);
  EXPECT_EQ(money->text->text(), "1.5k$");
  // A purchase shows at once.
  PlatformPrefs::SetFloat("Money", 900.0f);
  Frames(1);
  EXPECT_EQ(money->text->text(), "900$");
}

}  // namespace
}  // namespace cubedig::testing
