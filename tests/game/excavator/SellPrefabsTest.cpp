// The authored selling pieces come wired: a belt carries a loose cube into
// the zone, the cube turns into a coin that bounces on the ledge, the money
// counter shows it, and field bonuses grant and vanish.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/CoinFxEmitter.h"
#include "game/excavator/CoinFxReceiver.h"
#include "game/excavator/Money.h"
#include "game/excavator/Sell.h"
#include "game/excavator/SellPrefabs.h"
#include "game/excavator/TreadmillController.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

// Instantiates the selling prefabs in the base fixture's engine and checks that their parts work
// together without extra wiring by the test. A frame is run after instantiating and before any
// component is used, so that start-up work is done. Money earned in a run gathers in Sell's
// deltaMoney, while the saved total lives in PlatformPrefs under "Money"; the counter adds the
// two, and the cash bonus pays into the saved one.
class SellPrefabsTest : public FuelSellWorld {};

TEST_F(SellPrefabsTest, BeltCarriesALooseCubeIntoTheZoneAndItBecomesACoin) {
  engine::GameObject& zoneGo = e.Instantiate(SellPrefabs::SellingZone(), engine::Vec3(3.5f, 0.0f, 0.0f),
                                             engine::Quat(1, 0, 0, 0));
  engine::GameObject& beltGo =
      e.Instantiate(SellPrefabs::Treadmill(false, 4.0f, 5), engine::Vec3(0.0f, 0.6f, 0.0f), engine::Quat(1, 0, 0, 0));
  Frames(1);
  Sell* sell = zoneGo.GetComponent<Sell>();
  auto* belt = beltGo.GetComponent<TreadmillController>();
  ASSERT_TRUE(sell && belt);
  EXPECT_EQ(belt->extraVisuals.size(), 5u);
  for (int kind = 1; kind <= 6; ++kind) EXPECT_EQ(sell->Pool(kind).size(), 10u);

  engine::GameObject& cube = e.CreateGameObject("Cube");
  // The tag marks the cube as loose, so both belt and zone act on it. It starts above the belt at
  // x = -1 and must travel in +x to reach the zone at 3.5.
  cube.SetTag("Player");
  cube.transform().SetPosition({-1.0f, 1.1f, 0.0f});
  cube.AddComponent<engine::BoxCollider>(engine::Vec3(0.2f));
  cube.AddComponent<engine::Rigidbody>().SetMass(0.1f);
  e.RunSeconds(4.0f);
  EXPECT_FALSE(cube.activeSelf());
  EXPECT_GT(sell->deltaMoney, 0.0f);
  int shown = 0;
  // Kinds 1 to 5 are the money coins, 6 is the gem. A coin stays out for about two seconds, so
  // after four the sold cube's coin may already be back in its pool: hence at most one, not
  // exactly one.
  for (int kind = 1; kind <= 5; ++kind)
    for (const auto& coin : sell->Pool(kind)) shown += coin->simulated();
  EXPECT_LE(shown, 1);
}

TEST_F(SellPrefabsTest, CoinsPopOutAndBounceOnTheLedge) {
  engine::GameObject& zoneGo = e.Instantiate(SellPrefabs::SellingZone());
  Frames(1);
  Sell* sell = zoneGo.GetComponent<Sell>();
  sell->EarnCoin(3);
  engine::Rigidbody2D* coin = sell->Pool(3)[0].Get();
  ASSERT_TRUE(coin->simulated());
  float highest = coin->transform().position().y;
  // Twenty steps of 0.05 s sample one second, because the peak of the hop lies between two resting
  // heights and a single reading would miss it.
  for (int i = 0; i < 20; ++i) {
    e.RunSeconds(0.05f);
    highest = std::max(highest, coin->transform().position().y);
  }
  EXPECT_GT(highest, -0.2f);  // it hopped up out of the bin's mouth
  EXPECT_GT(coin->transform().position().y, -1.1f);  // and rests on the ledge, not below it
  // With the second already sampled this makes 2.2 s, past the two seconds a coin stays out.
  e.RunSeconds(1.2f);
  EXPECT_FALSE(coin->simulated());
}

TEST_F(SellPrefabsTest, MoneyCounterShowsTheRunAndReceivesCoins) {
  engine::GameObject& canvas = e.CreateGameObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& money = e.Instantiate(SellPrefabs::MoneyLabel(), &canvas.transform());
  e.Instantiate(SellPrefabs::CoinFx());
  auto& sell = e.CreateGameObject("Sell").AddComponent<Sell>();
  PlatformPrefs::SetFloat("Money", 120.7f);
  Frames(1);
  // 120.7 saved plus 10.2 from the run is 130.9, shown as 131; cutting off the fraction would give
  // 130.
  sell.deltaMoney = 10.2f;
  Frames(1);
  EXPECT_EQ(money.GetComponent<Money>()->text->text(), "131$");
  bool arrived = false;
  money.GetComponent<CoinFxReceiver>()->RequestCoins([&] { arrived = true; });
  e.RunSeconds(2.0f);
  EXPECT_TRUE(arrived);
}

TEST_F(SellPrefabsTest, FieldBonusesGrantAndVanish) {
  auto& sell = e.CreateGameObject("Sell").AddComponent<Sell>();
  Frames(1);
  // A Ref turns false once its object is destroyed, which the last two checks rely on.
  engine::Ref<engine::GameObject> x = e.Instantiate(SellPrefabs::Pickup(SellPrefabs::PickupKind::Multiplier));
  engine::Ref<engine::GameObject> cash = e.Instantiate(SellPrefabs::Pickup(SellPrefabs::PickupKind::Cash));
  Frames(1);
  EXPECT_GT(sell.X, 1.1f);
  EXPECT_EQ(x->GetComponentInChildren<engine::WorldLabel>()->text.substr(0, 1), "x");
  EXPECT_GE(PlatformPrefs::GetFloat("Money"), 100.0f);
  e.RunSeconds(2.1f);
  EXPECT_FALSE(x);
  EXPECT_FALSE(cash);
}

}  // namespace
}  // namespace cubedig::testing
