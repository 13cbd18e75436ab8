/*
 * Steps a particle system through frames of 1/60 s and compares its live count, playing state and
 * billboard vertices with values worked out by hand. The fixture turns off emission over time and
 * leaves two bursts, so counts follow from elapsed time alone. Its tests call Play themselves,
 * while the final test builds its own engine to check starting on activation.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

struct Particles : ::testing::Test {
  Engine engine;
  ParticleSystem* ps = nullptr;
  void SetUp() override {
    GameObject& go = engine.CreateGameObject("Dust");
    ps = &go.AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 12}, {0.5f, 5}};
    ps->duration = 1.0f;
    // Equal ends fix the lifetime at 0.3 s. The burst at 0.5 s is gone by 0.8 s, so bursts never
    // overlap, even across a loop.
    ps->startLifetime = {0.3f, 0.3f};
    ps->SetSeed(3);
    ps->Stop(true);  // it started on creation with the default settings
  }
};

TEST_F(Particles, BurstsFireAtTheirTimesAndParticlesDieOfAge) {
  ps->looping = false;
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);  // the burst at 0 shows at once
  engine.RunFrames(24, 1.0f / 60.0f);   // 0.4 s: the first burst is gone
  EXPECT_EQ(ps->particleCount(), 0);
  engine.RunFrames(8, 1.0f / 60.0f);    // past 0.5 s
  EXPECT_EQ(ps->particleCount(), 5);
  // Now 92 frames, about 1.53 s.
  engine.RunFrames(60, 1.0f / 60.0f);
  EXPECT_FALSE(ps->isPlaying());        // a one-shot ends after its duration
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, LoopStopAndRestart) {
  ps->looping = true;
  ps->Play();
  engine.RunFrames(66, 1.0f / 60.0f);  // 1.1 s: the loop burst again at 1.0
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());          // live particles play out
  engine.RunFrames(60, 1.0f / 60.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Restart();
  EXPECT_EQ(ps->particleCount(), 12);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, ContinuousEmissionFollowsTheRateAndTheCap) {
  ps->bursts.clear();
  ps->rateOverTime = 30.0f;
  ps->startLifetime = {10.0f, 10.0f};
  ps->maxParticles = 20;
  ps->Play();
  engine.RunFrames(30, 1.0f / 60.0f);  // 0.5 s at 30/s
  EXPECT_NEAR(ps->particleCount(), 15, 1);
  // 1.5 s at 30/s would give 45, and none has died yet, so only the cap explains 20.
  engine.RunFrames(60, 1.0f / 60.0f);
  EXPECT_EQ(ps->particleCount(), 20);
  std::vector<ParticleVertex> quads;
  ps->AppendBillboards({1, 0, 0}, {0, 1, 0}, quads);
  EXPECT_EQ(quads.size(), 20u * 6u);
}

TEST(ParticlesOnAwake, PlayOnAwakeStartsWhenTheObjectComesAlive) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("Sparkle");
  // Must precede AddComponent, or the system would start at once.
  go.SetActive(false);
  auto& ps = go.AddComponent<ParticleSystem>();
  EXPECT_FALSE(ps.isPlaying());
  go.SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
}

}  // namespace
}  // namespace engine
