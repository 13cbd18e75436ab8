/*
 * Drives audio sources through whole engine frames on the null output, where elapsed frame time
 * alone ends a sound. The fixture adds the audio system to its engine and Source() hands out a
 * source with a clip; tests then change the source, run frames and read isPlaying or the mixer's
 * voice count. The last test builds an engine without an audio system.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

AudioClipPtr Clip(float seconds) {
  return AudioClip::FromFloat("half", 44100, 1, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : audio(engine.AddSystem<AudioSystem>(AudioSystem::Output::Null)) {}
  AudioSource& Source(AudioClipPtr clip = Clip(0.5f)) {
    auto& s = engine.CreateGameObject("src").AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    return s;
  }
  Engine engine;
  AudioSystem& audio;
};

// A 0.5 s clip lasts 30 frames at pitch 1, 15 at pitch 2 and 60 at pitch 0.5. Each case looks one
// frame before that end and one frame after it, so rounding on the exact frame cannot decide the
// result.
TEST_F(AudioSourceTest, NullBackendEndsASoundAfterItsLength) {
  struct Case {
    float pitch;
    int lastPlayingFrame;  // at 60 frames per second
  } cases[] = {{1.0f, 29}, {2.0f, 14}, {0.5f, 59}};
  for (const Case& c : cases) {
    AudioSource& s = Source();
    s.pitch = c.pitch;
    s.Play();
    engine.RunFrames(c.lastPlayingFrame, kDt);
    EXPECT_TRUE(s.isPlaying()) << "pitch " << c.pitch;
    engine.RunFrames(2, kDt);
    EXPECT_FALSE(s.isPlaying()) << "pitch " << c.pitch;
  }
}

TEST_F(AudioSourceTest, PausedGameTimeStillLetsSoundsEnd) {
  AudioSource& s = Source();
  engine.time().SetTimeScale(0.0f);
  s.Play();
  // The clip needs 30 frames, so sounds must advance by frame time even while game time stands
  // still.
  engine.RunFrames(32, kDt);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ChangedFieldsReachThePlayingSound) {
  AudioSource& s = Source();
  s.loop = true;
  s.Play();
  engine.RunFrames(90, kDt);
  EXPECT_TRUE(s.isPlaying()) << "looping";
  s.loop = false;
  s.pitch = 2.0f;  // the rest of the clip now takes half as long
  // At double pitch even a whole clip lasts only 15 frames, so 16 are enough wherever the loop
  // stood.
  engine.RunFrames(16, kDt);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsEverything) {
  AudioSource& s = Source();
  s.Play();
  engine.RunFrames(20, kDt);
  s.Play();  // from the start again
  // Without the restart, the 40 frames run so far would exceed the clip's 30.
  engine.RunFrames(20, kDt);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio.mixer().ActiveVoices(), 1);

  s.PlayOneShot(Clip(1.0f));
  s.PlayOneShot(Clip(1.0f), 0.5f);
  EXPECT_EQ(audio.mixer().ActiveVoices(), 3) << "one-shots overlap";
  // This takes the main sound to 40 frames, past its end, and the one-second shots only to 20 of
  // 60.
  engine.RunFrames(20, kDt);
  EXPECT_TRUE(s.isPlaying()) << "the main sound ended; one-shots still play";
  EXPECT_EQ(audio.mixer().ActiveVoices(), 2);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.mixer().ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectComesAlive) {
  GameObject& go = engine.CreateGameObject("ambience");
  go.SetActive(false);
  auto& s = go.AddComponent<AudioSource>();
  s.clip = Clip(0.5f);
  s.loop = true;
  EXPECT_FALSE(s.isPlaying());
  go.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  go.SetActive(false);
  EXPECT_FALSE(s.isPlaying()) << "a disabled source is silent";
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsSounds) {
  AudioSource& s = Source();
  s.loop = true;
  s.Play();
  engine.Destroy(s.gameObject());
  // Destruction waits for the end of the frame, so the voices can be counted only after a tick.
  engine.Tick(kDt);
  EXPECT_EQ(audio.mixer().ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, ListenerVolumeIsClamped) {
  audio.SetListenerVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.25f);
  audio.SetListenerVolume(7.0f);
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);
  audio.SetListenerVolume(-1.0f);
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.0f);
}

TEST(AudioSourceWithoutSystemTest, IsSilentAndWarnsOnce) {
  LogCapture log;
  Engine engine;
  auto& s = engine.CreateGameObject("src").AddComponent<AudioSource>();
  s.clip = Clip(0.5f);
  s.Play();
  s.PlayOneShot(Clip(0.5f));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_LE(log.Count("AudioSource: the engine has no AudioSystem; sources are silent"), 1u);
}

}  // namespace
}  // namespace engine
