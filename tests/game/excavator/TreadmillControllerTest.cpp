// Treadmills: push strength by rule and machines, the extra belt pieces,
// the drill boost, and cubes actually carried along.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/excavator/TextureScroller.h"
#include "game/excavator/TreadmillController.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

// Builds a belt with its trigger zone and scrollers, then checks the push, the scroll speed and
// the visible pieces against the number of TREADMILL items owned. That count is turned into the
// stored multiplier at start, at game start, on an unlock and around the drill boost, so a test
// that changes it with Own triggers one of these before checking. The first frame must follow
// AddBelt.
class TreadmillControllerTest : public FuelSellWorld {
 protected:
  // Piece i and its scroller sit at the same index of two parallel lists, so both must be filled
  // together. With 0 pieces the lists stay empty.
  TreadmillController& AddBelt(bool right, int pieces) {
    engine::GameObject& go = e.CreateGameObject("Treadmill");
    auto& zone = go.AddComponent<engine::BoxCollider>(engine::Vec3(4.0f, 1.0f, 2.0f));
    zone.SetIsTrigger(true);
    belt = &go.AddComponent<TreadmillController>();
    belt->right = right;
    belt->TreadmillItem = ItemOf("TREADMILL");
    engine::GameObject& visuals = e.CreateGameObject("Belt", &go.transform());
    belt->Visuals = visuals;
    belt->scroll = visuals.AddComponent<TextureScroller>();
    for (int i = 0; i < pieces; ++i) {
      engine::GameObject& piece = e.CreateGameObject("Extra", &go.transform());
      belt->extraVisuals.emplace_back(&piece);
      belt->extraScroll.emplace_back(&piece.AddComponent<TextureScroller>());
    }
    return *belt;
  }
  int ShownPieces() const {
    int n = 0;
    for (const auto& p : belt->extraVisuals) n += p->activeSelf();
    return n;
  }
  TreadmillController* belt = nullptr;
};

// A belt with right unset pushes with +1 whatever is owned. One with right set pushes in -x by
// 0.02 per item: three give -0.06, none gives no push.
TEST_F(TreadmillControllerTest, PushRuleByDirectionAndMachines) {
  struct Case {
    bool right;
    int items;
    engine::Vec3 force;
  } cases[] = {{false, 0, {1, 0, 0}}, {false, 4, {1, 0, 0}}, {true, 0, {0, 0, 0}}, {true, 3, {-0.06f, 0, 0}}};
  AddBelt(false, 2);
  Frames(1);
  for (const Case& c : cases) {
    Own("TREADMILL", c.items);
    belt->right = c.right;
    belt->GameStarted();
    const engine::Vec3 f = belt->PushForce();
    EXPECT_NEAR(f.x, c.force.x, 1e-6f) << c.right << " " << c.items;
    EXPECT_EQ(f.y, 0.0f);
  }
}

TEST_F(TreadmillControllerTest, ExtraPiecesFollowTheTreadmillMachines) {
  Own("TREADMILL", 3);
  AddBelt(true, 2);
  Frames(1);
  EXPECT_EQ(ShownPieces(), 2);  // up to the pieces there are
  // For three items: -2 * (0.5 + 0.075) = -1.15.
  EXPECT_NEAR(belt->extraScroll[0]->speedX, -2.0f * (0.5f + 0.5f * 3.0f / 20.0f), 1e-6f);
  Own("TREADMILL", 1);
  inventory->UnlockItem(*ItemOf("TREADMILL"));  // now 2
  EXPECT_EQ(ShownPieces(), 2);
  EXPECT_NEAR(belt->multiplier, 0.04f, 1e-6f);
  Own("TREADMILL", 0);
  gm->events().OnGameStart.Invoke();
  EXPECT_EQ(ShownPieces(), 0);
  EXPECT_FLOAT_EQ(belt->multiplier, 0.0f);
}

TEST_F(TreadmillControllerTest, DrillBoostRunsTheBeltAtLeastAtEight) {
  Own("TREADMILL", 2);
  AddBelt(true, 0);
  Frames(1);
  // Two items count as eight here. The push becomes 0.8 instead of 0.04, and the scroll speed
  // -(0.5 + 2.2) = -2.7. Finishing goes back to the owned count.
  belt->DrillBoosterModeStart();
  EXPECT_NEAR(belt->multiplier, 0.8f, 1e-6f);
  EXPECT_NEAR(belt->scroll->speedX, -(0.5f + 5.5f * 8.0f / 20.0f), 1e-5f);
  belt->DrillBoosterModeFinish();
  EXPECT_NEAR(belt->multiplier, 0.04f, 1e-6f);
}

TEST_F(TreadmillControllerTest, NoBeltWithoutTheUpgradeShop) {
  // Must be set before the first frame, when the belt decides whether to switch itself off.
  Preloader::ShopConfig.UpgradeShop = false;
  AddBelt(false, 0);
  Frames(1);
  EXPECT_FALSE(belt->gameObject().activeSelf());
}

TEST_F(TreadmillControllerTest, LooseCubesOnTheBeltArePushed) {
  AddBelt(false, 0);
  // Without gravity the cubes stay inside the zone instead of falling through the trigger, and
  // nothing but the belt sets them moving.
  physics->SetGravity({0, 0, 0});
  auto cube = [&](const char* tag) -> engine::Rigidbody& {
    engine::GameObject& c = e.CreateGameObject("Cube");
    c.SetTag(tag);
    c.AddComponent<engine::BoxCollider>(engine::Vec3(0.2f));
    auto& rb = c.AddComponent<engine::Rigidbody>();
    rb.SetMass(0.1f);
    return rb;
  };
  engine::Rigidbody& loose = cube("Player");
  engine::Rigidbody& intact = cube("Finish");
  e.RunSeconds(0.5f);
  EXPECT_GT(loose.velocity().x, 1.0f);
  EXPECT_FLOAT_EQ(intact.velocity().x, 0.0f);
}

}  // namespace
}  // namespace cubedig::testing
