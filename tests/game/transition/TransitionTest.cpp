// The journey's pieces on their own: the money machine's arithmetic and
// gauge on a small set, the coin watcher's and fly-through's bounds, the
// camera hand-over's arrival test, and the trail behind the flying head.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldLabel.h"
#include "game/flow/transition/TransitionAnimationController.h"
#include "game/flow/transition/TransitionCameraFollow.h"
#include "game/flow/transition/TransitionCoin.h"
#include "game/flow/transition/TransitionLock.h"
#include "game/flow/transition/TransitionMachine.h"
#include "game/run/RunEvents.h"

namespace cubedig {
namespace {

using engine::Vec3;

TEST(TransitionMachineMath, CoinSizeFromMultiplierAndCubes) {
  struct Case {
    float multiplier;
    int cubes;
    int size;
  } cases[] = {
      {1.0f, 400, 50},     // a = 800: 53 rounded down to a multiple of 50
      {0.5f, 749, 49},     // a = 749: under 750, not rounded
      {1.0f, 375, 50},     // a = 750: exactly 50
      {1.0f, 500, 50},     // a = 1000: 66 rounded down
      {3.0f, 1750, 700},   // a = 10500: 700
      {1.0f, 3, 1},        // a = 6: would be 0, a division by zero per sale
      {1.0f, 0, 1},        // no picture yet
      {0.0f, 400, 1},      // no multiplier
  };
  for (const Case& c : cases)
    EXPECT_EQ(TransitionMachine::CoinSizeFor(c.multiplier, c.cubes), c.size) << c.multiplier << " x " << c.cubes;
}

TEST(TransitionMachineMath, CoinLabelAndLamps) {
  EXPECT_EQ(TransitionMachine::CoinLabel(250.0f), "200");
  EXPECT_EQ(TransitionMachine::CoinLabel(50.0f), "50");
  EXPECT_EQ(TransitionMachine::CoinLabel(99.9f), "99");
  EXPECT_EQ(TransitionMachine::CoinLabel(100.0f), "100");
  EXPECT_EQ(TransitionMachine::CoinLabel(1999.0f), "1900");
  struct Case {
    int segments;
    float value, size;
    int lit;
  } lamps[] = {{8, 30, 50, 4}, {8, 0, 50, 0}, {8, 49.9f, 50, 7}, {8, 80, 50, 8}, {8, -5, 50, 0}, {0, 30, 50, 0},
               {8, 30, 0, 0}};
  for (const Case& c : lamps)
    EXPECT_EQ(TransitionMachine::LitSegments(c.segments, c.value, c.size), c.lit) << c.value << " of " << c.size;
}

TEST(TransitionJourneyMath, FlyThroughStopsAtTheEndAndCoinsBurstAboveTheCamera) {
  const Vec3 a{0, 0, -9}, b{0, 0, -1};
  EXPECT_EQ(TransitionAnimationController::FlyThrough(a, b, 0.5f), Vec3(0, 0, -5));
  // A long frame or a second frame past 1 does not fly beyond the end.
  EXPECT_EQ(TransitionAnimationController::FlyThrough(a, b, 1.7f), b);
  EXPECT_EQ(TransitionAnimationController::FlyThrough(a, b, -1.0f), a);
  EXPECT_FLOAT_EQ(TransitionAnimationController::BurstHeight(14.0f, 0, 4), 15.0f);
  EXPECT_FLOAT_EQ(TransitionAnimationController::BurstHeight(14.0f, 2, 4), 15.5f);
  EXPECT_FLOAT_EQ(TransitionAnimationController::BurstHeight(14.0f, 0, 0), 15.0f);
  EXPECT_FLOAT_EQ(TransitionAnimationController::PresentedScale(2, 50), (2 * 0.05f + 0.35f) * 1.5f);
  EXPECT_FLOAT_EQ(TransitionAnimationController::ArrivalScale(0), 0.35f);
}

// The hand-over ends only once the old camera has reached the new one: far
// away or with another field of view it keeps gliding.
TEST(TransitionCameraFollowTest, ArrivesOnlyWhenPositionAndViewAgree) {
  engine::Engine e;
  engine::Log::SetQuiet(true);
  auto& from = e.CreateGameObject("Old").AddComponent<engine::Camera>();
  auto& to = e.CreateGameObject("New").AddComponent<engine::Camera>();
  to.transform().SetPosition({0, 4.9f, -14});
  to.fieldOfView = 45.0f;
  from.transform().SetPosition({0, 40, -2});
  from.fieldOfView = 60.0f;
  EXPECT_FALSE(TransitionCameraFollow::Step(from.transform(), from, to, 0.1f));
  int frames = 1;
  while (!TransitionCameraFollow::Step(from.transform(), from, to, 0.1f) && frames < 1000) ++frames;
  EXPECT_LT(frames, 1000);
  EXPECT_LT(engine::Vector::Distance(from.transform().position(), to.transform().position()), 0.1f);
  EXPECT_NEAR(from.fieldOfView, 45.0f, 0.1f);
  // In place but looking wider: not there yet.
  from.fieldOfView = 70.0f;
  EXPECT_FALSE(TransitionCameraFollow::Step(from.transform(), from, to, 0.1f));
}

// The follower on the old camera's object: it stays for its two seconds,
// then goes; and with the new camera gone it goes at once.
TEST(TransitionCameraFollowTest, DestroysTheOldCameraAfterTheGlide) {
  engine::Engine e;
  engine::Log::SetQuiet(true);
  auto& to = e.CreateGameObject("New").AddComponent<engine::Camera>();
  to.transform().SetPosition({0, 4.9f, -14});
  engine::GameObject& old = e.CreateGameObject("Old");
  old.AddComponent<engine::Camera>();
  old.transform().SetPosition({0, 30, -2});
  engine::Ref<engine::GameObject> oldRef(&old);
  old.AddComponent<TransitionCameraFollow>().target = &to;
  e.RunSeconds(1.0f);
  EXPECT_TRUE(oldRef) << "gone before its two seconds";
  e.RunSeconds(2.0f);
  EXPECT_FALSE(oldRef);

  engine::GameObject& orphan = e.CreateGameObject("Orphan");
  orphan.AddComponent<engine::Camera>();
  engine::Ref<engine::GameObject> orphanRef(&orphan);
  orphan.AddComponent<TransitionCameraFollow>();
  e.RunFrames(2, 1.0f / 60.0f);
  EXPECT_FALSE(orphanRef);
}

// A machine of 8 lamps with a coin template, in a scene with physics.
class TransitionMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    e.AddSystem<engine::PhysicsSystem>();
    e.RegisterScene("Set", [this](engine::Scene&) {
      engine::GameObject& root = e.CreateGameObject("Machine");
      machine = &root.AddComponent<TransitionMachine>();
      for (int i = 0; i < 8; ++i) machine->ProgressParts.emplace_back(&e.CreateGameObject("Lamp", &root.transform()));
      machine->_spawnPoint = &e.CreateGameObject("Spawn", &root.transform()).transform();
      auto coin = std::make_shared<engine::Prefab>();
      coin->name = "Coin";
      coin->build = [](engine::GameObject& go) {
        auto& c = go.AddComponent<TransitionCoin>();
        auto& body = go.AddComponent<engine::Rigidbody2D>();
        body.SetSimulated(false);
        c._connectRigid = &body;
        c._cointext = &go.engine().CreateGameObject("Text", &go.transform()).AddComponent<engine::WorldLabel>();
      };
      machine->_coinTemplate = coin;
    });
    e.LoadSceneImmediate("Set");
  }
  int Lit() const {
    int n = 0;
    for (const auto& lamp : machine->ProgressParts) n += lamp->activeSelf() ? 1 : 0;
    return n;
  }
  engine::Engine e;
  TransitionMachine* machine = nullptr;
};

TEST_F(TransitionMachineTest, SalesFillTheGaugeASecondLaterAndDropACoin) {
  e.RunFrames(1, 1.0f / 60.0f);
  EXPECT_EQ(Lit(), 0);
  // No picture in this set: the first sale fixes the smallest coin size
  // instead of a zero one.
  machine->CollectedCoin(0.5f);
  EXPECT_FALSE(machine->firstCoin);
  EXPECT_EQ(machine->CoinSize, 1.0f);
  machine->CoinSize = 50.0f;
  e.RunSeconds(1.1f);
  machine->CollectedCoin(30.0f);
  e.RunSeconds(0.5f);
  EXPECT_EQ(Lit(), 0) << "a sale shows only after its second";
  e.RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(machine->currentValue, 30.5f);
  EXPECT_EQ(Lit(), 4);

  // Two sales on their way at once: each lands after its own second; the
  // gauge passes 50, keeps the rest and drops one coin labelled 50.
  machine->CollectedCoin(10.0f);
  machine->CollectedCoin(15.0f);
  e.RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(machine->currentValue, 5.5f);
  EXPECT_EQ(Lit(), 0);
  e.RunSeconds(0.3f);
  ASSERT_EQ(machine->CoinCount(), 1);
  TransitionCoin* coin = machine->SpawnedCoins[0].Get();
  EXPECT_EQ(coin->_cointext->text, "50");
  EXPECT_TRUE(coin->_connectRigid->simulated());
  EXPECT_EQ(coin->transform().parent(), machine->_spawnPoint.Get());
  const float scale = coin->transform().localScale().x;
  EXPECT_GE(scale, 1.0f);
  EXPECT_LE(scale, 1.5f);

  // A run start clears the coins.
  RunEvents::Of(*machine).OnGameStart.Invoke();
  e.RunFrames(1, 1.0f / 60.0f);
  EXPECT_EQ(machine->CoinCount(), 0);
}

// The gate swings both wings open and takes the padlock away once its
// animator's trigger is set.
TEST(TransitionLockTest, OpensOnTheTrigger) {
  engine::Engine e;
  engine::Log::SetQuiet(true);
  engine::GameObject& gate = e.CreateGameObject("Gate");
  auto& lock = gate.AddComponent<TransitionLock>();
  auto& anim = gate.AddComponent<engine::Animator>();
  anim.AddBool("Trigger");
  engine::GameObject& left = e.CreateGameObject("Left", &gate.transform());
  engine::GameObject& right = e.CreateGameObject("Right", &gate.transform());
  engine::GameObject& visual = e.CreateGameObject("Visual", &gate.transform());
  engine::GameObject& fx = e.CreateGameObject("Fx", &gate.transform());
  fx.SetActive(false);
  lock.LeftGate = &left.transform();
  lock.RightGate = &right.transform();
  lock.UnlockVisual = &visual;
  lock.UnlockEffect = &fx;
  e.RunSeconds(0.5f);
  EXPECT_FALSE(lock.unlocking());
  anim.SetBool("Trigger", true);
  e.RunSeconds(1.0f);
  EXPECT_TRUE(lock.unlocking());
  EXPECT_TRUE(visual.activeSelf());
  e.RunSeconds(1.0f);
  EXPECT_FALSE(visual.activeSelf());
  EXPECT_TRUE(fx.activeSelf());
  EXPECT_NEAR(left.transform().localEulerAngles().x, 270.0f, 0.5f);
  EXPECT_NEAR(right.transform().localEulerAngles().x, 90.0f, 0.5f);
}

TEST(TrailRendererTest, KeepsRecentPointsAndDrawsARibbon) {
  engine::Engine e;
  engine::TrailRenderer& trail = e.CreateGameObject("Trail").AddComponent<engine::TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  trail.startWidth = 1.0f;
  trail.endWidth = 0.0f;
  std::vector<engine::ParticleVertex> out;
  trail.AppendRibbon({0, 0, -10}, out);
  EXPECT_TRUE(out.empty());
  for (int i = 0; i < 5; ++i) trail.Step({0, static_cast<float>(i), 0}, 0.1f);
  // Moving less than the minimum distance adds nothing.
  trail.Step({0, 4.05f, 0}, 0.0f);
  ASSERT_EQ(trail.positionCount(), 5);
  trail.AppendRibbon({0, 0, -10}, out);
  EXPECT_EQ(out.size(), 4u * 6u);
  // The newest point is full width across the view (x), the oldest narrower.
  const engine::ParticleVertex& newest = out[out.size() - 2];
  EXPECT_NEAR(std::fabs(newest.x), 0.5f, 1e-3f);
  EXPECT_LT(std::fabs(out[0].x), 0.5f);
  // Points older than `time` go; stopping the emission adds none.
  trail.emitting = false;
  // Ages 0.4 .. 0 become 0.65 .. 0.25: the two oldest pass 0.5.
  trail.Step({0, 9, 0}, 0.25f);
  EXPECT_EQ(trail.positionCount(), 3);
  trail.Step({0, 9, 0}, 1.0f);
  EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
}  // namespace cubedig
