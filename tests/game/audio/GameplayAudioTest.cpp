/*
 * Runs GameplayAudio on a headless engine in steps of 1/64 s and checks which requests turn into
 * playing sources. A test builds a player through Make, sends PlaySound requests, advances time
 * with Step, and compares the player's counts and timers with what its pooled sources are doing.
 * The order inside Make matters: a step must run to fill the pool, and SoundOn must follow,
 * because a new player refuses requests. Clip lengths decide many results, so the spacing tests
 * use clips that outlast them and the release tests use short ones.
 */
#include "game/audio/GameplayAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/audio/AudioFixture.h"

namespace cubedig {
namespace {

using testing::kStep;
using testing::SilentClip;

class StickInput : public MoveDirection {
 public:
  engine::Vec2 direction{0.0f};
  engine::Vec2 Direction() const override { return direction; }
};

// Playing and Count look at a player from two sides: the sources that really sound, and the
// counters its gates go by. Checking both shows a counter that has drifted away from the pool.
class GameplayAudioTest : public testing::AudioFixture {
 protected:
  // Clips of `seconds`: long enough by default that no sound ends while a
  // gate is being measured.
  GameplayAudio& Make(float seconds = 4.0f) {
    auto& go = engine.CreateGameObject("GameplayAudio");
    auto& hum = engine.CreateGameObject("EngineHum").AddComponent<engine::AudioSource>();
    hum.clip = SilentClip("hum", 1.0f);
    // Looping keeps the one-second clip sounding through longer runs, such as the 200 steps (3.125
    // s) of the stick test.
    hum.loop = true;
    hum.playOnAwake = false;
    auto& a = go.AddComponent<GameplayAudio>();
    a._digSounds = {SilentClip("dig0", seconds), SilentClip("dig1", seconds)};
    a._scratchSounds = {SilentClip("scratch0", seconds)};
    a._coinCollect = SilentClip("coin", seconds);
    a._upgrade = SilentClip("upgrade", seconds);
    a._machineAudioSource = &hum;
    Step();  // Start: the pool
    a.SoundOn();
    return a;
  }
  // Looks at the pool instead of Voices(), because the mixer's number would include the hum.
  static int Playing(const GameplayAudio& a) {
    return static_cast<int>(std::count_if(a._audioSources.begin(), a._audioSources.end(),
                                          [](const auto& s) { return s && s->isPlaying(); }));
  }
  // Upgrade and Custom have no counter here and give 0.
  static int Count(const GameplayAudio& a, GameplaySoundType kind) {
    switch (kind) {
      case GameplaySoundType::DigSound: return a._currentDigSounds;
      case GameplaySoundType::Scratch: return a._currentScratchSounds;
      case GameplaySoundType::Coin: return a._currentCoinSounds;
      default: return 0;
    }
  }
};

TEST_F(GameplayAudioTest, StartFillsThePoolWithFiveQuietSources) {
  GameplayAudio& a = Make();
  ASSERT_EQ(a._audioSources.size(), 5u);
  for (const auto& s : a._audioSources) {
    ASSERT_TRUE(s);
    EXPECT_EQ(&s->gameObject(), &a.gameObject());
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_FALSE(s->loop);
    EXPECT_FALSE(s->isPlaying());
  }
}

TEST_F(GameplayAudioTest, SixDigRequestsInOneStepStartOneSound) {
  GameplayAudio& a = Make();
  // The first request sets the timer to 0.05 s. No step runs in between, so the other five find it
  // above 0 and are refused, and the timer still reads 0.05 afterwards.
  for (int i = 0; i < 6; ++i) a.PlaySound(GameplaySoundType::DigSound);
  EXPECT_EQ(a._currentDigSounds, 1);
  EXPECT_EQ(Playing(a), 1);
  EXPECT_FLOAT_EQ(a._digSoundTimer, 0.05f);
  const engine::AudioSource& s = *a._audioSources[0];
  EXPECT_FLOAT_EQ(s.volume, 0.5f);
  EXPECT_GE(s.pitch, 1.0f);
  EXPECT_LE(s.pitch, 1.3f);
  EXPECT_TRUE(s.clip == a._digSounds[0] || s.clip == a._digSounds[1]);
}

// Requests every physics step for a second: where each kind's sounds start,
// and how many of them play together at most.
TEST_F(GameplayAudioTest, GatesCapAndSpaceEachKind) {
  // A timer of 0.05 s is 3.2 steps long: after 3 steps 0.003125 s is left, after 4 it stands at
  // -0.0125, so the next start comes 4 steps on. For 0.1 s, or 6.4 steps, the gate opens after 7.
  struct Case {
    GameplaySoundType kind;
    int cap;
    int spacingSteps;  // first step whose timer is below 0 again, at 1/64 s
    float minPitch, maxPitch;
  } cases[] = {
      {GameplaySoundType::DigSound, 5, 4, 1.0f, 1.3f},  // 0.05 s
      {GameplaySoundType::Scratch, 3, 7, 1.0f, 1.5f},   // 0.1 s
      {GameplaySoundType::Coin, 5, 4, 1.0f, 1.0f},      // 0.05 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    GameplayAudio& a = Make();
    std::vector<int> starts;
    int most = 0;
    for (int step = 0; step < 64; ++step) {
      const int before = Count(a, c.kind);
      a.PlaySound(c.kind);
      // The timer set by the first request must hold this one back. If both got through, a cap of
      // 5 would be reached in 3 starting steps instead of 5.
      a.PlaySound(c.kind);
      if (Count(a, c.kind) > before) {
        starts.push_back(step);
        // The source just started is the last playing one of the pool.
        for (const auto& s : a._audioSources)
          if (s->isPlaying() && s->time() == 0.0f) {
            // No step has run since the request, so the source just started is still at time 0
            // while older ones have moved on.
            EXPECT_GE(s->pitch, c.minPitch);
            EXPECT_LE(s->pitch, c.maxPitch);
          }
      }
      most = std::max(most, Playing(a));
      Step();
    }
    // The clips last 256 steps and the loop 64, so no sound ends and the count climbs to its cap.
    // Digs start at steps 0, 4, 8, 12 and 16, scratches at 0, 7 and 14, and then nothing more. The
    // size must hold before the next loop may index.
    ASSERT_EQ(static_cast<int>(starts.size()), c.cap);
    for (int i = 0; i < c.cap; ++i) EXPECT_EQ(starts[static_cast<size_t>(i)], i * c.spacingSteps);
    EXPECT_EQ(most, c.cap);
    engine.DestroyImmediate(&a.gameObject());
  }
}

TEST_F(GameplayAudioTest, CountsFallBackWhenTheClipEnds) {
  GameplayAudio& a = Make(0.25f);  // 16 steps
  a.PlaySound(GameplaySoundType::DigSound);
  a.PlaySound(GameplaySoundType::Scratch);
  a.PlaySound(GameplaySoundType::Coin);
  EXPECT_EQ(Playing(a), 3);
  // At 15 of 16 steps the clips still sound. The next two steps go one past the end, so the check
  // does not hang on the exact step of the release.
  Step(15);
  EXPECT_EQ(a._currentDigSounds + a._currentScratchSounds + a._currentCoinSounds, 3);
  Step(2);
  EXPECT_EQ(a._currentDigSounds, 0);
  EXPECT_EQ(a._currentScratchSounds, 0);
  EXPECT_EQ(a._currentCoinSounds, 0);
  EXPECT_EQ(Playing(a), 0);
  // The gates are open again, and the freed sources are used again.
  a.PlaySound(GameplaySoundType::DigSound);
  EXPECT_EQ(a._currentDigSounds, 1);
  EXPECT_EQ(Playing(a), 1);
  EXPECT_EQ(a._audioSources.size(), 5u);
}

TEST_F(GameplayAudioTest, TimersKeepFallingBelowZero) {
  GameplayAudio& a = Make();
  Step(10);
  // Make has already run one step, so ten more leave the timers at -11/64 s, which is -0.171875.
  EXPECT_FLOAT_EQ(a._digSoundTimer, -10 * kStep - kStep);
  EXPECT_FLOAT_EQ(a._scratchSoundTimer, a._digSoundTimer);
  EXPECT_FLOAT_EQ(a._coinTimer, a._digSoundTimer);
}

TEST_F(GameplayAudioTest, UpgradeSharesTheCoinGateButLeavesNoTrace) {
  GameplayAudio& a = Make();
  a.PlaySound(GameplaySoundType::Upgrade);
  a.PlaySound(GameplaySoundType::Upgrade);
  EXPECT_EQ(Playing(a), 2) << "no spacing between upgrades";
  EXPECT_EQ(a._currentCoinSounds, 0);
  EXPECT_LT(a._coinTimer, 0.0f);
  EXPECT_FLOAT_EQ(a._audioSources[0]->pitch, 1.0f);
  EXPECT_EQ(a._audioSources[0]->clip, a._upgrade);

  a.PlaySound(GameplaySoundType::Coin);  // the coin's spacing now holds upgrades back
  a.PlaySound(GameplaySoundType::Upgrade);
  EXPECT_EQ(Playing(a), 3);
  // The request at i = 0 is refused, as the coin above has just set the timer. Those at 4, 8, 12
  // and 16 pass and bring the count to 5. Four more steps follow the last one, so the timer is
  // below 0 again and the refusal below can come from the count alone.
  for (int i = 0; i < 5 * 4; ++i) {
    if (i % 4 == 0) a.PlaySound(GameplaySoundType::Coin);
    Step();
  }
  ASSERT_EQ(a._currentCoinSounds, 5);
  const int before = Playing(a);
  a.PlaySound(GameplaySoundType::Upgrade);
  EXPECT_EQ(Playing(a), before) << "five coins playing hold upgrades back";
}

TEST_F(GameplayAudioTest, CustomClipsPlayWithoutGatesAndCustomKindNever) {
  GameplayAudio& a = Make();
  a.PlaySound(GameplaySoundType::Custom);
  EXPECT_EQ(Playing(a), 0);
  auto chest = SilentClip("chest", 0.5f);
  // Seven requests in one step exceed the five sources from Start and would also break a spacing
  // rule if there were one.
  for (int i = 0; i < 7; ++i) a.PlaySound(chest);
  EXPECT_EQ(Playing(a), 7);
  EXPECT_EQ(a._audioSources.size(), 7u) << "the pool grows when every source is busy";
  for (const auto& s : a._audioSources) {
    EXPECT_EQ(s->clip, chest);
    EXPECT_GE(s->pitch, 1.0f);
    EXPECT_LE(s->pitch, 1.5f);
    EXPECT_FALSE(s->loop);
    EXPECT_FALSE(s->playOnAwake);
  }
  a.PlaySound(engine::AudioClipPtr{});
  EXPECT_EQ(Playing(a), 7);
  // The chest clip is 32 steps long, so one step more sees it finished.
  Step(33);
  EXPECT_EQ(Playing(a), 0);
  EXPECT_EQ(a._audioSources.size(), 7u) << "the pool never shrinks";
}

TEST_F(GameplayAudioTest, SoundOffSilencesEveryKindAndStopsTheHum) {
  GameplayAudio& a = Make();
  ASSERT_TRUE(a._machineAudioSource->isPlaying());
  a.SoundOff();
  EXPECT_FALSE(a._canPlay);
  EXPECT_FALSE(a._machineAudioSource->isPlaying());
  for (auto kind : {GameplaySoundType::DigSound, GameplaySoundType::Scratch, GameplaySoundType::Coin,
                    GameplaySoundType::Upgrade, GameplaySoundType::Custom})
    a.PlaySound(kind);
  a.PlaySound(SilentClip("chest", 0.5f));
  Step();
  EXPECT_EQ(Playing(a), 0);
  EXPECT_EQ(a._currentDigSounds + a._currentScratchSounds + a._currentCoinSounds, 0);
  // The mixer's number covers the hum as well as the pool.
  EXPECT_EQ(Voices(), 0);
}

TEST_F(GameplayAudioTest, PlayersStartSilentUntilSwitchedOn) {
  // Built by hand because Make would switch the player on. No hum source is assigned, so the step
  // must also cope without one.
  auto& a = engine.CreateGameObject("GameplayAudio").AddComponent<GameplayAudio>();
  a._digSounds = {SilentClip("dig", 1.0f)};
  Step();
  EXPECT_FALSE(a._canPlay);
  a.PlaySound(GameplaySoundType::DigSound);
  EXPECT_EQ(Playing(a), 0);
}

TEST_F(GameplayAudioTest, EngineHumFollowsTheStick) {
  GameplayAudio& a = Make();
  engine::AudioSource& hum = *a._machineAudioSource;
  EXPECT_FLOAT_EQ(hum.pitch, 0.0f) << "switching on starts the hum at pitch 0";
  Step(5);
  EXPECT_FLOAT_EQ(hum.pitch, 0.0f) << "no stick registered: the pitch stays";

  auto& stick = engine.CreateGameObject("Stick").AddComponent<StickInput>();
  // This direction has length 1, and the bounds below are that length plus or minus 0.1. Neither
  // component alone, nor their sum of 1.4, would fit them.
  stick.direction = {0.6f, 0.8f};
  a.ReplaceJoystick(&stick);
  // Both start outside the reachable pitches, so the first step replaces them.
  float lo = 10.0f, hi = -10.0f;
  for (int i = 0; i < 200; ++i) {
    Step();
    lo = std::min(lo, hum.pitch);
    hi = std::max(hi, hum.pitch);
  }
  EXPECT_GE(lo, 0.9f);
  EXPECT_LE(hi, 1.1f);
  EXPECT_GT(hi - lo, 0.1f) << "a random offset every step";

  stick.direction = {0.0f, 0.5f};
  Step();
  EXPECT_NEAR(hum.pitch, 0.5f, 0.1f + 1e-6f);

  engine.DestroyImmediate(&stick.gameObject());
  const float last = hum.pitch;
  Step(3);
  EXPECT_FLOAT_EQ(hum.pitch, last) << "a destroyed stick leaves the hum alone";
}

TEST_F(GameplayAudioTest, DeactivationClearsTheCountsWithTheSounds) {
  GameplayAudio& a = Make();
  for (int i = 0; i < 5; ++i) {
    a.PlaySound(GameplaySoundType::DigSound);
    // Four steps outlast the 0.05 s spacing, so each of the five requests passes. The timer is
    // also below 0 when the object goes inactive, which leaves inactivity as the reason for the
    // refusal.
    Step(4);
  }
  ASSERT_EQ(a._currentDigSounds, 5);
  a.gameObject().SetActive(false);
  a.PlaySound(GameplaySoundType::DigSound);  // ignored while inactive
  a.gameObject().SetActive(true);
  EXPECT_EQ(a._currentDigSounds, 0);
  EXPECT_EQ(Playing(a), 0);
  a.PlaySound(GameplaySoundType::DigSound);
  EXPECT_EQ(a._currentDigSounds, 1);
  // 320 steps run past the 256-step clips of the new dig and of the five cut off before. A release
  // left over from those five would push the count below 0.
  Step(64 * 5);
  EXPECT_EQ(a._currentDigSounds, 0) << "no stale release lowers a count twice";
}

}  // namespace
}  // namespace cubedig
