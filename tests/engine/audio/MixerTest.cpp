/*
 * Exercises the mixer and its clips directly, without an engine or a device. Clips of constant
 * level make gain, fades and voice sums readable straight from the output samples, while a sine
 * shows resampling. Time moves in a mixer only through Mix, which writes interleaved stereo, or
 * Advance, which skips the same frames silently; a later test holds the two to the same results.
 * Voices are addressed by the ids Play returns, and an id may outlive its sound.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr int kOut = 48000;

// A mono clip holding one level, so any change in the output comes from the mixer and not from the
// clip. The sample count is rounded down.
AudioClipPtr Constant(float value, float seconds, int rate = kOut) {
  return AudioClip::FromFloat("dc", rate, 1, std::vector<float>(static_cast<size_t>(seconds * rate), value));
}

// Peaks at 0.5, which leaves the output well below the clamp at full scale.
AudioClipPtr Sine(float hz, float seconds, int rate) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
  return AudioClip::FromFloat("sine", rate, 1, std::move(s));
}

size_t Frames(double seconds) { return static_cast<size_t>(seconds * kOut); }

TEST(MixerTest, PitchScalesHowLongASoundLasts) {
  struct Case {
    float pitch;
    double seconds;  // expected length of a 0.5 s clip
  } cases[] = {{1.0f, 0.5}, {2.0f, 0.25}, {0.5f, 1.0}, {1.3f, 0.5 / 1.3}};
  for (const Case& c : cases) {
    for (int clipRate : {kOut, 44100}) {
      Mixer m(kOut);
      VoiceId v = m.Play(Constant(0.1f, 0.5f, clipRate), {1.0f, c.pitch, false});
      // Checks at 98% and then 102% of the expected length. For 0.5 s that is 0.49 s, still
      // playing, and 0.51 s, ended; the 2% margin absorbs rounding in the resampling.
      m.Advance(Frames(c.seconds * 0.98));
      EXPECT_TRUE(m.IsPlaying(v)) << "pitch " << c.pitch << " rate " << clipRate;
      m.Advance(Frames(c.seconds * 0.04));
      EXPECT_FALSE(m.IsPlaying(v)) << "pitch " << c.pitch << " rate " << clipRate;
    }
  }
}

// Zero crossings of the left channel, rising ones only.
int RisingCrossings(const std::vector<float>& stereo) {
  int n = 0;
  // Index i is the left sample of a frame and i - 2 the left sample of the frame before. Counting
  // only rising crossings gives one per cycle.
  for (size_t i = 2; i < stereo.size(); i += 2) n += stereo[i - 2] < 0.0f && stereo[i] >= 0.0f;
  return n;
}

TEST(MixerTest, PitchResamplesTheFrequency) {
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    Mixer m(kOut);
    // The clip must outlast the half second mixed below: at pitch 2 its 2 s shrink to 1 s, which
    // still does.
    m.Play(Sine(440.0f, 2.0f, 44100), {1.0f, pitch, false});
    std::vector<float> out(2 * kOut / 2);  // half a second
    // Mix counts frames, not floats, hence half the buffer size.
    m.Mix(out.data(), out.size() / 2);
    // 440 Hz for half a second is 220 cycles, so pitch 2 gives 440 and pitch 0.5 gives 110. The
    // tolerance covers a cycle cut off at either end.
    EXPECT_NEAR(RisingCrossings(out), 220.0f * pitch, 2.0f) << "pitch " << pitch;
  }
}

TEST(MixerTest, VolumesMultiplyAndVoicesAdd) {
  struct Case {
    std::vector<float> voiceVolumes;
    float master;
    float expected;
  } cases[] = {
      {{1.0f}, 1.0f, 0.5f},
      {{0.5f}, 1.0f, 0.25f},
      {{0.5f}, 0.5f, 0.125f},
      {{1.0f, 0.5f}, 1.0f, 0.75f},
      {{1.0f, 1.0f, 1.0f}, 1.0f, 1.0f},  // 1.5 is clamped to full scale
      {{1.0f}, 0.0f, 0.0f},
      {{2.0f}, 3.0f, 0.5f},  // volumes are clamped to 0..1
  };
  for (const Case& c : cases) {
    Mixer m(kOut);
    m.SetMasterVolume(c.master);
    // With volumes 1 and 0.5 the clip's level of 0.5 adds up to 0.5 + 0.25 = 0.75.
    for (float v : c.voiceVolumes) m.Play(Constant(0.5f, 1.0f), {v, 1.0f, false});
    float out[2 * 64];
    m.Mix(out, 64);
    // Samples 100 and 101 are the left and right channels of frame 50.
    EXPECT_FLOAT_EQ(out[100], c.expected);
    EXPECT_FLOAT_EQ(out[101], c.expected) << "mono plays on both channels";
  }
}

TEST(MixerTest, VolumeChangesRampInsteadOfJumping) {
  Mixer m(kOut);
  VoiceId v = m.Play(Constant(1.0f, 1.0f), {1.0f, 1.0f, false});
  float out[2 * 1024];
  // Lets the voice sound at full volume first, so that the change below has a level to ramp down
  // from.
  m.Mix(out, 16);
  m.SetVolume(v, 0.0f);
  m.Mix(out, 1024);
  EXPECT_GT(out[0], 0.9f);
  // The ramp must be over within 1024 frames, about 21 ms, and the loop below demands that it
  // never rises on the way.
  EXPECT_FLOAT_EQ(out[2 * 1023], 0.0f);
  for (int i = 1; i < 1024; ++i) EXPECT_LE(out[2 * i], out[2 * (i - 1)]);
}

TEST(MixerTest, LoopsRunUntilStoppedOrUnlooped) {
  Mixer m(kOut);
  VoiceId v = m.Play(Constant(0.2f, 0.1f), {1.0f, 1.0f, true});
  // 0.35 s is three passes of the 0.1 s clip plus 0.05 s, which is the position expected inside
  // the clip.
  m.Advance(Frames(0.35));
  EXPECT_TRUE(m.IsPlaying(v));
  EXPECT_NEAR(m.Position(v), 0.05, 1e-3);
  m.SetLoop(v, false);
  // Once unlooped, the current pass plays out: 0.05 s remain, so 0.06 s ends it.
  m.Advance(Frames(0.06));
  EXPECT_FALSE(m.IsPlaying(v));
}

TEST(MixerTest, StopFadesOutWithoutAClick) {
  Mixer m(kOut);
  VoiceId v = m.Play(Constant(0.5f, 1.0f), {1.0f, 1.0f, false});
  std::vector<float> out(2 * 1024);
  m.Mix(out.data(), 16);
  m.Stop(v);
  EXPECT_FALSE(m.IsPlaying(v)) << "stopped at once for the game";
  // The id already reads as stopped, yet the voice keeps sounding until its release has been
  // mixed.
  m.Mix(out.data(), 1024);
  const size_t release = static_cast<size_t>(Mixer::kReleaseSeconds * kOut);
  EXPECT_GT(out[0], 0.45f);
  // A straight fade from 0.5 to 0 over the release drops 0.5 / release per frame; a larger step
  // would be a click. The small extra term allows for rounding.
  for (size_t i = 1; i < 1024; ++i) EXPECT_LE(std::fabs(out[2 * i] - out[2 * (i - 1)]), 0.5f / release + 1e-4f);
  // The release must stay below 1023 frames for this index to lie inside the buffer.
  EXPECT_FLOAT_EQ(out[2 * (release + 1)], 0.0f);
  EXPECT_EQ(m.ActiveVoices(), 0);
}

TEST(MixerTest, FullMixerStealsTheOldestOneShotAndKeepsLoops) {
  Mixer m(kOut);
  VoiceId hum = m.Play(Constant(0.01f, 1.0f), {1.0f, 1.0f, true});
  std::vector<VoiceId> shots;
  // Starts at 1 because the hum already holds a voice, so the shots fill exactly the rest.
  for (int i = 1; i < Mixer::kVoiceCount; ++i) shots.push_back(m.Play(Constant(0.01f, 1.0f), {1.0f, 1.0f, false}));
  EXPECT_EQ(m.ActiveVoices(), Mixer::kVoiceCount);
  EXPECT_EQ(m.StolenVoices(), 0u);

  VoiceId extra = m.Play(Constant(0.01f, 1.0f), {1.0f, 1.0f, false});
  EXPECT_TRUE(m.IsPlaying(extra));
  EXPECT_EQ(m.StolenVoices(), 1u);
  EXPECT_EQ(m.ActiveVoices(), Mixer::kVoiceCount);
  // The hum is older than every shot, so age alone does not choose the victim: a looping voice is
  // passed over.
  EXPECT_TRUE(m.IsPlaying(hum));
  EXPECT_FALSE(m.IsPlaying(shots[0])) << "the oldest one-shot gave way";
  EXPECT_TRUE(m.IsPlaying(shots[1]));

  // The stolen id is stale: changing it leaves the new sound alone.
  m.SetVolume(shots[0], 0.0f);
  m.Stop(shots[0]);
  EXPECT_TRUE(m.IsPlaying(extra));
}

TEST(MixerTest, AtLeastThirtyTwoVoicesPlayTogether) {
  static_assert(Mixer::kVoiceCount >= 32);
  Mixer m(kOut);
  for (int i = 0; i < 32; ++i) m.Play(Constant(0.01f, 1.0f), {1.0f, 1.0f, false});
  float out[2 * 8];
  m.Mix(out, 8);
  // 32 voices at 0.01 add up to 0.32, so a dropped voice would show as a lower sum.
  EXPECT_NEAR(out[8], 0.32f, 1e-4f);
  EXPECT_EQ(m.StolenVoices(), 0u);
}

TEST(MixerTest, PitchZeroHoldsAndStaleOrEmptyIdsAreIgnored) {
  Mixer m(kOut);
  VoiceId v = m.Play(Constant(0.1f, 0.1f), {1.0f, 0.0f, false});
  // A full second passes over a 0.1 s clip without moving it; raising the pitch later plays it
  // from the start.
  m.Advance(Frames(1.0));
  EXPECT_TRUE(m.IsPlaying(v));
  EXPECT_DOUBLE_EQ(m.Position(v), 0.0);
  m.SetPitch(v, 1.0f);
  m.Advance(Frames(0.11));
  EXPECT_FALSE(m.IsPlaying(v));

  // A null clip and a clip without samples both give an invalid id instead of an error.
  EXPECT_FALSE(m.Play(nullptr, {}).valid());
  EXPECT_FALSE(m.Play(AudioClip::FromFloat("empty", kOut, 1, {}), {}).valid());
  EXPECT_FALSE(m.IsPlaying(VoiceId{}));
  EXPECT_FALSE(m.IsPlaying(VoiceId{9999, 1}));
}

// Without a device the mixer leaps over each voice's frames; it must end
// every sound on the frame mixing would, whatever the chunks it is given.
TEST(MixerTest, AdvanceEndsSoundsWhereMixingWould) {
  struct Case {
    const char* what;
    float clipSeconds;
    int clipRate;
    float pitch;
    bool loop;
    // Compared with the chunk index before that chunk is mixed, so 5 stops the voice after five
    // chunks, 0 to 4, have run.
    int stopAfterChunk;  // -1: never stopped
    int unloopAfterChunk;
  } cases[] = {
      {"one-shot", 0.05f, kOut, 1.0f, false, -1, -1},
      {"one-shot at 44.1 kHz", 0.05f, 44100, 1.0f, false, -1, -1},
      {"one-shot, odd pitch", 0.05f, 44100, 1.37f, false, -1, -1},
      {"loop shorter than a chunk", 0.003f, 22050, 1.1f, true, -1, 9},
      {"loop stopped mid-chunk", 0.02f, kOut, 0.8f, true, 5, -1},
      {"one-shot stopped", 0.2f, kOut, 1.0f, false, 2, -1},
      {"held at pitch zero", 0.01f, kOut, 0.0f, false, -1, -1},
  };
  for (const Case& c : cases)
    for (size_t chunk : {size_t{1}, size_t{7}, size_t{800}, size_t{4096}}) {
      // Both mixers get the same clip, parameters and commands and differ only in how time is
      // moved on.
      Mixer mixed(kOut), advanced(kOut);
      auto clip = Constant(0.1f, c.clipSeconds, c.clipRate);
      const VoiceParams params{1.0f, c.pitch, c.loop};
      VoiceId a = mixed.Play(clip, params), b = advanced.Play(clip, params);
      std::vector<float> out(2 * chunk);
      // 24 chunks of one frame compare positions early in a sound, while 24 of 4096 frames, about
      // 2 s, run past the ends.
      for (int i = 0; i < 24; ++i) {
        if (i == c.stopAfterChunk) mixed.Stop(a), advanced.Stop(b);
        if (i == c.unloopAfterChunk) mixed.SetLoop(a, false), advanced.SetLoop(b, false);
        mixed.Mix(out.data(), chunk);
        advanced.Advance(chunk);
        ASSERT_EQ(mixed.IsPlaying(a), advanced.IsPlaying(b)) << c.what << ", chunks of " << chunk << ", chunk " << i;
        // Counts releasing voices too, so a stopped voice must be freed in the same chunk on both
        // sides.
        ASSERT_EQ(mixed.ActiveVoices(), advanced.ActiveVoices()) << c.what << ", chunks of " << chunk;
        EXPECT_NEAR(mixed.Position(a), advanced.Position(b), 1e-9) << c.what << ", chunks of " << chunk;
      }
    }
}

TEST(MixerTest, StereoClipsKeepTheirChannels) {
  Mixer m(kOut);
  m.Play(AudioClip::FromFloat("lr", kOut, 2, {0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f}), {});
  float out[4];
  m.Mix(out, 2);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], -0.5f);
}

TEST(AudioClipTest, BadClipsAreRefusedWithAReason) {
  // Each bad clip breaks one rule: a rate of 500, then three channels with one whole frame of
  // data, then three values that do not divide into stereo frames.
  EXPECT_THROW(AudioClip::FromFloat("a", 500, 1, {0.0f}), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromFloat("a", 44100, 3, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromFloat("a", 44100, 2, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
  const int16_t pcm[] = {0, 16384, -32768, 32767};
  auto c = AudioClip::FromPcm16("pcm", 22050, 2, pcm, 4);
  // Four values over two channels make two samples per channel, and the length follows from those
  // two.
  EXPECT_EQ(c->samples(), 2u);
  EXPECT_FLOAT_EQ(c->length(), 2.0f / 22050.0f);
  // 16-bit values are divided by 32768: 16384 becomes 0.5 and -32768 becomes -1, which sets the
  // peak of 1.
  EXPECT_FLOAT_EQ(c->data()[1], 0.5f);
  EXPECT_FLOAT_EQ(c->Peak(), 1.0f);
}

}  // namespace
}  // namespace engine
