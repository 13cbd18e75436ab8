// The authored fuel pieces come wired: the gauge reaches the game manager,
// the out-of-fuel screen starts hidden and plays, the tank follows the
// tank machines.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/FuelPrefabs.h"
#include "game/excavator/LostFuelScreen.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Oil3DVisual.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

// Instantiates the authored fuel prefabs in a test world and checks that their references, start
// state and behaviour are in place. Each test creates a prefab, runs a frame so that its
// components can start, and then reads the result from the components and the shared game state.
// The gauge and the out-of-fuel screen are placed under a canvas, while the tank stands on its
// own.
class FuelPrefabsTest : public FuelSellWorld {
 protected:
  // Makes a new canvas on each call and returns its transform as the parent for a prefab.
  engine::Transform& Canvas() {
    engine::GameObject& go = e.CreateGameObject("Canvas");
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::Canvas>();
    return go.transform();
  }
};

TEST_F(FuelPrefabsTest, GaugeIsTheGameManagersAndFillsOnStart) {
  engine::GameObject& root = e.Instantiate(FuelPrefabs::Gauge(), &Canvas());
  Frames(1);
  Oil* oil = root.GetComponent<Oil>();
  ASSERT_NE(oil, nullptr);
  EXPECT_EQ(root.name(), "Oil");
  EXPECT_EQ(gm->state().currentOilUI.Get(), oil);
  EXPECT_TRUE(oil->_fillImage && oil->_bonusFillImage && oil->_lowOil && oil->EcoParent && oil->EcoVisual &&
              oil->EcoBar && oil->_sliderImage);
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 60.0f);
  EXPECT_FLOAT_EQ(oil->MaxOil, 110.0f);
  // The bar is scaled to MaxOil, so 60 units fill about 0.545 of it and not 0.6.
  EXPECT_FLOAT_EQ(oil->_fillImage->fillAmount(), 60.0f / 110.0f);
  EXPECT_FALSE(oil->_lowOil->activeSelf());
  EXPECT_FALSE(oil->EcoParent->activeSelf());
  EXPECT_NEAR(oil->Biggest.y, 158.33f, 0.01f);
}

TEST_F(FuelPrefabsTest, OutOfFuelScreenStartsHiddenAndRunsTheTimingGame) {
  engine::GameObject& root = e.Instantiate(FuelPrefabs::OutOfFuelScreen(), &Canvas());
  // The game manager gets the screen before the first frame, so the reference is in place when
  // components start.
  gm->_outOfOilRv = root;
  Frames(1);
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(gm->state().windowActive);  // a hidden screen must not block the play button
  auto* game = root.GetComponent<NoGasMiniGame>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->dots.size(), 3u);
  ASSERT_TRUE(game->target && game->pointer);

  root.GetComponent<LostFuelScreen>()->FuelLost();
  EXPECT_TRUE(root.activeSelf());
  EXPECT_TRUE(gm->state().windowActive);
  EXPECT_EQ(root.GetComponent<LostFuelScreen>()->_earned->text(), "+200$");
  e.RunSeconds(0.5f);
  // A pointer resting at its left end, -maxX, would fail here; it must have moved more than 50
  // units in from there.
  EXPECT_GT(game->pointer->anchoredPosition().x, -game->maxX + 50.0f);
  // Puts the pointer right over the target. No frame runs before Shoot, so it cannot swing away
  // and the shot must count as a hit.
  game->pointer->SetAnchoredPositionX(game->target->anchoredPosition().x);
  game->Shoot();
  EXPECT_EQ(game->tryNum, 1);
  EXPECT_EQ(game->dots[0]->sprite(), game->dotComplete);
}

TEST_F(FuelPrefabsTest, TankFollowsTheTankMachines) {
  Own("TANK", 5);
  engine::GameObject& mount = e.Instantiate(FuelPrefabs::FuelTank());
  Frames(1);
  auto* visual = mount.GetComponentInChildren<Oil3DVisual>();
  ASSERT_NE(visual, nullptr);
  // Owning five tank upgrades has to bring the visual to its largest size.
  EXPECT_EQ(visual->Visuals->localScale(), visual->MaxSize);
  EXPECT_TRUE(mount.activeSelf());

  // The tank upgrades are still owned, so the shop switch alone must hide the new mount. It is set
  // before that mount exists and has its first frame.
  Preloader::ShopConfig.UpgradeShop = false;
  engine::GameObject& hidden = e.Instantiate(FuelPrefabs::FuelTank());
  Frames(1);
  EXPECT_FALSE(hidden.activeSelf());
}

}  // namespace
}  // namespace cubedig::testing
