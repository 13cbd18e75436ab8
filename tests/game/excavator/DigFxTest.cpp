// The dig's feedback: sparks and dust with the break rate, the shake on
// big breaks, the milestone pulses with their chime; and that none of it
// runs headless or touches what the game reads.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/excavator/DigFx.h"
#include "game/level/Cam.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

// Checks the dig feedback twice: as static rules that turn fill, cube counts and break rate into
// milestones, particles and shake, and as a live DigFx in a world with a camera and a bar. In the
// live tests Knock sends cube events for sparks, dust and shake, while Fill advances the progress
// behind pulses and chimes. The effect stays off until Enable is called, and its results are read
// after at least one frame.
TEST(DigFxRules, MilestonesAreTheQuartersPassed) {
  struct Case {
    float fill;
    int passed;
  } cases[] = {{0.0f, 0},   {0.249f, 0}, {0.25f, 1}, {0.4999f, 1}, {0.5f, 2}, {0.74f, 2},
               {0.75f, 3},  {0.94f, 3},  {1.0f, 3},  {1.7f, 3},    {-0.2f, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  // A quarter counts from its exact value, so 0.25 already gives 1. A full or overfilled bar stays
  // at 3, and negative or NaN fill must give 0 rather than reach an integer conversion unchecked.
  for (const Case& c : cases) EXPECT_EQ(DigFx::MilestoneOf(c.fill), c.passed) << c.fill;
}

TEST(DigFxRules, ParticlesGrowWithTheBreakRateAndStayBounded) {
  // No cubes means no particles, however high the rate still is; a single cube at rate zero must
  // still show something.
  EXPECT_EQ(DigFx::SparksFor(0, 50.0f), 0);
  EXPECT_EQ(DigFx::DustFor(0, 50.0f), 0);
  EXPECT_GE(DigFx::SparksFor(1, 0.0f), 1);
  EXPECT_GE(DigFx::DustFor(1, 0.0f), 1);
  int last = 0;
  // The comparison is strict, so three cubes must not hit the particle cap at any rate before the
  // last one listed.
  for (float rate : {0.0f, 10.0f, 30.0f, 60.0f}) {
    const int n = DigFx::SparksFor(3, rate);
    EXPECT_GT(n, last) << "more per cube as the head tears faster, rate " << rate;
    last = n;
  }
  EXPECT_LE(DigFx::SparksFor(500, 1e6f), 40);
  EXPECT_LE(DigFx::DustFor(500, 1e6f), 6);
  // A negative rate counts as zero and must not reduce the sparks.
  EXPECT_EQ(DigFx::SparksFor(3, -5.0f), DigFx::SparksFor(3, 0.0f));
}

// The burst is judged against the steady rate: ten cubes shake from rest but not at 50 a second,
// where it takes a larger spike such as thirty. Rows with equal bounds pin an exact value, so six
// cubes from rest give exactly 2 px.
TEST(DigFxRules, OnlyABigBreakOverTheSteadyRateShakes) {
  struct Case {
    int burst;
    float steady;
    float lo, hi;
  } cases[] = {
      {5, 0.0f, 0.0f, 0.0f},      // a few cubes: no shake
      {6, 0.0f, 2.0f, 2.0f},      // the smallest big break
      {10, 0.0f, 2.0f, 4.0f},
      {40, 0.0f, 4.0f, 4.0f},     // never more than 4 px
      {10, 50.0f, 0.0f, 0.0f},    // a head eating this fast all along
      {30, 50.0f, 2.0f, 4.0f},    // a spike over it
  };
  for (const Case& c : cases) {
    const float px = DigFx::ShakePixels(c.burst, c.steady);
    EXPECT_GE(px, c.lo) << c.burst << " at " << c.steady;
    EXPECT_LE(px, c.hi) << c.burst << " at " << c.steady;
  }
}

class DigFxTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    AddGameManager();
    // The milestone test depends on this scale: 25 kills make a quarter and 75 make three.
    progress->SetMaxCount(110);  // a hundredth of the bar per cube
    engine::GameObject& camGo = e.CreateGameObject("Main Camera");
    camera = &camGo.AddComponent<engine::Camera>();
    cam = &camGo.AddComponent<Cam>();
    bar = &e.CreateGameObject("Bar").transform();
    fx = &e.CreateGameObject("DigFx").AddComponent<DigFx>();
    fx->progress = progress;
    fx->cam = cam;
    fx->bar = bar;
    engine::Listen(gm->events().uiSoundRequested, *fx, [this](UISoundType t) { chimes += t == UISoundType::Milestone; });
    e.RunFrames(1, kDt);
  }
  // Spreads the cubes over x from 0 to 0.4, repeating after five, and keeps all of them at height
  // 3, which the spark position check relies on.
  void Knock(int n, bool player = true) {
    for (int i = 0; i < n; ++i) gm->events().cubeKnocked.Invoke({0.1f * static_cast<float>(i % 5), 3.0f, 0.0f}, player);
  }
  void Fill(int cubes) {
    for (int i = 0; i < cubes; ++i) progress->KillBlock();
  }

  static constexpr float kDt = 1.0f / 60.0f;
  engine::Camera* camera = nullptr;
  Cam* cam = nullptr;
  engine::Transform* bar = nullptr;
  DigFx* fx = nullptr;
  int chimes = 0;
};

TEST_F(DigFxTest, StaysOffWhereNoPixelsAreDrawn) {
  EXPECT_FALSE(fx->on());
  // Both amounts would show if the effect were on: 20 cubes are a big break and 30 kills pass the
  // first quarter.
  Knock(20);
  Fill(30);
  e.RunFrames(2, kDt);
  EXPECT_FALSE(fx->sparks);
  EXPECT_EQ(fx->pulses(), 0);
  EXPECT_EQ(chimes, 0);
  EXPECT_EQ(camera->drawShift, engine::Vec2(0.0f));
}

TEST_F(DigFxTest, SparksAndDustWhereTheSawBitesMoreAsItBitesFaster) {
  fx->Enable();
  ASSERT_TRUE(fx->sparks && fx->dust);
  Knock(3, false);  // the opponent's head
  e.RunFrames(1, kDt);
  EXPECT_EQ(fx->sparks->particleCount(), 0);

  Knock(1);
  e.RunFrames(1, kDt);
  // Kept as the baseline for one cube at a low rate; the last check compares one cube at a high
  // rate with it.
  const int nibble = fx->sparks->particleCount();
  EXPECT_GT(nibble, 0);
  EXPECT_GT(fx->dust->particleCount(), 0);
  EXPECT_NEAR(fx->sparks->transform().position().y, 3.0f, 1e-4f);
  EXPECT_LT(fx->sparks->transform().position().z, 0.0f) << "in front of the wall";
  for (int i = 0; i < 60; ++i) e.RunFrames(1, kDt);  // the nibble's sparks die out
  EXPECT_EQ(fx->sparks->particleCount(), 0);
  EXPECT_LT(fx->rate(), 0.5f);

  // A steady tear: two cubes a frame, 120 a second.
  for (int i = 0; i < 30; ++i) {
    Knock(2);
    e.RunFrames(1, kDt);
  }
  // Half a second of tearing need not bring the measured rate up to the full 120, so the bound is
  // lower.
  EXPECT_GT(fx->rate(), 80.0f);
  // Without this, sparks left from the tear would be counted and the comparison would pass
  // whatever the last cube threw.
  fx->sparks->Clear();
  Knock(1);
  e.RunFrames(1, kDt);
  EXPECT_GT(fx->sparks->particleCount(), nibble) << "one cube throws more at a high rate";
}

TEST_F(DigFxTest, ABigBreakShakesThePictureBrieflyAndTheGameDrawsNothing) {
  fx->Enable();
  // A copy of the generator in its present state. If the effect drew even one number from the
  // game's generator, the two would disagree at the end.
  engine::Random twin = e.random();
  const engine::Vec3 at = cam->transform().position();
  Knock(3);
  e.RunFrames(2, kDt);
  EXPECT_EQ(camera->drawShift, engine::Vec2(0.0f)) << "a small break does not shake";

  Knock(12);
  e.RunFrames(1, kDt);
  e.RunFrames(1, kDt);
  const engine::Vec2 shift = camera->drawShift;
  EXPECT_GT(std::fabs(shift.x) + std::fabs(shift.y), 0.0f);
  EXPECT_LE(std::fabs(shift.x), DigFx::kMaxShake);
  EXPECT_LE(std::fabs(shift.y), DigFx::kMaxShake);
  EXPECT_EQ(cam->transform().position(), at) << "the camera itself stays";
  for (int i = 0; i < 30; ++i) e.RunFrames(1, kDt);
  // The shift must return to exactly zero, or the picture would stay displaced after the shake.
  EXPECT_EQ(camera->drawShift, engine::Vec2(0.0f));
  EXPECT_EQ(twin.Range(0, 1 << 30), e.random().Range(0, 1 << 30)) << "the game's generator is untouched";
}

TEST_F(DigFxTest, TheBarPulsesWithAChimeAtEachQuarter) {
  fx->Enable();
  Fill(24);
  e.RunFrames(1, kDt);
  EXPECT_EQ(fx->pulses(), 0);
  Fill(1);  // 25 %
  e.RunFrames(1, kDt);
  EXPECT_EQ(fx->pulses(), 1);
  EXPECT_EQ(chimes, 1);
  // Looks at the bar in the middle of the punch; the full second that follows must bring the scale
  // back to exactly one.
  e.RunFrames(3, kDt);
  EXPECT_NE(bar->localScale(), engine::Vec3(1.0f)) << "the bar is punched";
  for (int i = 0; i < 60; ++i) e.RunFrames(1, kDt);
  EXPECT_EQ(bar->localScale(), engine::Vec3(1.0f)) << "and settles back";

  // The fill is now 35 %, between two quarters, so no new pulse is due.
  Fill(10);
  e.RunFrames(2, kDt);
  EXPECT_EQ(fx->pulses(), 1) << "once per milestone";
  Fill(40);  // past a half and three quarters in one frame
  e.RunFrames(1, kDt);
  EXPECT_EQ(fx->pulses(), 2) << "one pulse for a jump";
  EXPECT_EQ(fx->milestone(), 3);

  // A new bar counts from the start again.
  progress->ResetCount();
  // This frame lets the effect see the empty bar and drop its milestone before the bar fills
  // again. The drop itself must not pulse.
  e.RunFrames(1, kDt);
  EXPECT_EQ(fx->milestone(), 0);
  Fill(26);
  e.RunFrames(1, kDt);
  EXPECT_EQ(fx->pulses(), 3);
  EXPECT_EQ(chimes, 3);
}

}  // namespace
}  // namespace cubedig::testing
