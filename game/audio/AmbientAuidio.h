#pragma once
// The background ambience: one looping source on its own object.

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/audio/ISwichSound.h"

namespace cubedig {

class AmbientAuidio : public engine::Component, public ISwichSound {
 public:
  static constexpr float kVolume = 0.4f;

  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;

  void SoundOn() override;
  void SoundOff() override;
};

}  // namespace cubedig
