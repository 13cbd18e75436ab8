// The side boards take loose cubes out of play; the explosive frees the
// intact cubes in its volume, counting each, without a push and without
// touching gems.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/boards/Boards.h"
#include "game/level/tnt/Tnt.h"
#include "game/level/tnt/TntPrefab.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig {
namespace {

class BoardsAndTnt : public testing::World {
 protected:
  engine::GameObject& Cube(engine::Vec3 at, const char* tag, bool loose) {
    engine::GameObject& go = e.CreateGameObject("Cube");
    go.SetTag(tag);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(engine::Vec3(0.1f));
    go.AddComponent<engine::BoxCollider>();
    if (loose) {
      auto& rb = go.AddComponent<engine::Rigidbody>();
      rb.SetMass(0.1f);
    }
    return go;
  }
};

TEST_F(BoardsAndTnt, ABoardSwallowsOnlyLooseCubes) {
  struct Case {
    const char* tag;
    bool swallowed;
  };
  const Case cases[] = {{"Player", true}, {"GemCollected", false}, {"Booster", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    engine::GameObject& board = e.CreateGameObject("Board");
    board.transform().SetPosition({10.0f, 0.5f, 0.0f});
    board.AddComponent<engine::BoxCollider>(engine::Vec3(0.4f, 1.0f, 2.0f)).SetIsTrigger(true);
    board.AddComponent<Boards>();
    engine::GameObject& cube = Cube({10.0f, 0.5f, 0.0f}, c.tag, true);
    cube.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    Steps(2);
    EXPECT_EQ(!cube.activeSelf(), c.swallowed);
    if (c.swallowed) {
      EXPECT_NEAR(cube.transform().localPosition().y, 0.5f - 2.0f, 0.05f);
      EXPECT_NEAR(cube.transform().localPosition().z, 1.0f, 0.05f);
    }
    e.Destroy(&board);
    e.Destroy(&cube);
    Steps(1);
  }
}

// Forty intact cubes in the blast and one gem: the forty fall loose in one
// physics step, counted once each, at rest; the gem stays in the wall.
TEST_F(BoardsAndTnt, AChargeFreesEveryIntactCubeInItsVolumeOnce) {
  AddGameManager();
  progress->SetMaxCount(500);
  const int before = progress->currentCount;
  std::vector<engine::GameObject*> cubes;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 8; ++x) cubes.push_back(&Cube({-0.35f + 0.1f * x, 1.0f + 0.1f * y, 0.0f}, "Finish", false));
  engine::GameObject& gem = Cube({0.0f, 0.8f, 0.0f}, "Gem", false);
  engine::GameObject& far = Cube({3.0f, 1.0f, 0.0f}, "Finish", false);
  engine::GameObject& charge =
      e.Instantiate(TntPrefab::Charge(), {0.0f, 1.2f, -TntPrefab::kStandOff}, engine::Rotation::Identity());
  engine::Ref<engine::GameObject> chargeRef(charge);
  Tnt* tnt = charge.GetComponent<Tnt>();
  ASSERT_NE(tnt, nullptr);
  Steps(1);
  EXPECT_EQ(tnt->Freed(), 40);
  EXPECT_EQ(progress->currentCount, before - 40);
  for (engine::GameObject* c : cubes) {
    EXPECT_TRUE(c->CompareTag("Player"));
    auto* rb = c->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->mass(), 0.1f);
    EXPECT_EQ(rb->velocity(), engine::Vec3(0.0f)) << "no push";
  }
  EXPECT_TRUE(gem.CompareTag("Gem"));
  EXPECT_EQ(gem.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(far.CompareTag("Finish"));
  // Freed cubes are not counted again while they fall through the volume.
  Steps(20);
  EXPECT_EQ(tnt->Freed(), 40);
  EXPECT_EQ(progress->currentCount, before - 40);
  // Two seconds of game time, then the charge is gone.
  Steps(static_cast<int>(Tnt::kLife / e.time().FixedDeltaTime()));
  EXPECT_FALSE(chargeRef);
}

}  // namespace
}  // namespace cubedig
