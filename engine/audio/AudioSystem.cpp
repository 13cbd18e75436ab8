/*
 * Drives the mixer from one of two clocks. With an open device, SDL's thread calls Callback, which
 * mixes straight into the device's buffer; without one, BeginFrame turns elapsed frame time into
 * output frames and advances the voices silently.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(Output output, int rate) : mixer_(rate) {
  if (output != Output::Device) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); sounds play silently");
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // ~21 ms at 48 kHz: low latency, safe on software mixers
  want.callback = &AudioSystem::Callback;
  want.userdata = this;
  // The final 0 allows no format changes, so Callback can count on stereo float at `rate`.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(std::string("audio: cannot open a sound device (") + SDL_GetError() + "); sounds play silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
  if (device_ != 0) {
    // Closing comes first so that no callback can run while mixer_ is being destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioSystem::Callback(void* self, unsigned char* stream, int bytes) {
  auto* s = static_cast<AudioSystem*>(self);
  s->mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(float)));
}

void AudioSystem::BeginFrame(Engine& engine) {
  if (device_ != 0) return;
  // Sound runs on real time, as a device would: a paused game (time scale
  // 0) still lets its sounds finish.
  pendingFrames_ += static_cast<double>(engine.time().UnscaledDeltaTime()) * mixer_.outputRate();
  // Only whole frames can be advanced; the fraction is carried over. 333.3 pending frames advance
  // 333 and leave 0.3 for the next call.
  const double whole = std::floor(pendingFrames_);
  if (whole >= 1.0) {
    pendingFrames_ -= whole;
    mixer_.Advance(static_cast<size_t>(whole));
  }
}

}  // namespace engine
