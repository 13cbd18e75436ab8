#pragma once
// Our software mixer: a fixed set of voices summed into interleaved stereo
// float at the output rate. Each voice plays one clip with its own volume,
// pitch (resampled by linear interpolation: pitch 2 plays twice as fast and
// an octave up) and loop flag. When every voice is busy a new sound takes
// the voice of the oldest non-looping sound (loops such as the engine hum
// are kept while any one-shot can give way).
//
// Thread-safe: the audio device's thread calls Mix while the game thread
// starts and stops voices. The null backend calls Advance instead, which
// moves every voice on exactly as mixing would, without producing sound.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A generation-checked voice id: a stale id (its sound ended or was
// replaced) reads as not playing and ignores changes.
struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no voice
  bool valid() const { return generation != 0; }
  friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

struct VoiceParams {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // 0..4; 0 holds the sound where it is
  bool loop = false;
};

class Mixer {
 public:
  static constexpr int kVoiceCount = 64;
  // Stopping fades out over this long so that a cut never clicks.
  static constexpr float kReleaseSeconds = 0.005f;

  explicit Mixer(int outputRate = 48000);

  int outputRate() const { return outputRate_; }

  // Starts a clip. A null or empty clip starts nothing (invalid id).
  VoiceId Play(AudioClipPtr clip, VoiceParams params);
  void Stop(VoiceId id);
  void StopAll();
  bool IsPlaying(VoiceId id) const;
  void SetVolume(VoiceId id, float volume);
  void SetPitch(VoiceId id, float pitch);
  void SetLoop(VoiceId id, bool loop);
  // Seconds into the clip (at the clip's own rate); 0 for a stale id.
  double Position(VoiceId id) const;

  // The listener's volume, applied to the sum.
  void SetMasterVolume(float volume);
  float masterVolume() const;

  // Renders `frames` stereo frames into out[0 .. 2*frames).
  void Mix(float* out, size_t frames);
  void Advance(size_t frames);

  int ActiveVoices() const;
  uint64_t StolenVoices() const;
  // Every sound started since the mixer was made, however short.
  uint64_t StartedVoices() const;

 private:
  enum class State : uint8_t { Free, Playing, Releasing };
  struct Voice {
    AudioClipPtr clip;
    double position = 0.0;  // in clip frames
    float volume = 1.0f;
    float gain = 1.0f;      // follows volume smoothly
    float pitch = 1.0f;
    bool loop = false;
    State state = State::Free;
    uint32_t generation = 0;
    uint64_t startSerial = 0;
    int releaseLeft = 0;
  };

  void Process(float* out, size_t frames);
  void AdvanceVoice(Voice& v, size_t frames);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  int PickVoice();

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  int outputRate_;
  int releaseFrames_;
  float gainStep_;  // per output frame, for volume ramps
  float master_ = 1.0f;
  uint64_t serial_ = 0;
  uint64_t stolen_ = 0;
};

}  // namespace engine
