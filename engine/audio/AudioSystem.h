#pragma once
// The engine's sound: one mixer and where its output goes. With a device
// (windowed runs) SDL's audio thread pulls mixed sound in real time. The
// null backend (headless runs, tests, or when no device opens) plays into
// nothing but moves every voice on by the frame's unscaled time at the
// start of each frame, so sounds end, and AudioSource::isPlaying turns
// false, after exactly their length of frame time.

#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSystem : public EngineSystem {
 public:
  enum class Output { Null, Device };

  // Device falls back to Null (with a warning) when SDL cannot open one.
  explicit AudioSystem(Output output = Output::Null, int rate = 48000);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  Mixer& mixer() { return mixer_; }
  bool hasDevice() const { return device_ != 0; }

  // The global listener volume (0..1) over every sound.
  void SetListenerVolume(float volume) { mixer_.SetMasterVolume(volume); }
  float listenerVolume() const { return mixer_.masterVolume(); }

  void BeginFrame(Engine& engine) override;

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);

  Mixer mixer_;
  uint32_t device_ = 0;
  double pendingFrames_ = 0.0;
};

}  // namespace engine
