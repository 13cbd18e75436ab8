#include "game/audio/AmbientAuidio.h"

#include "engine/core/GameObject.h"

namespace cubedig {

void AmbientAuidio::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
  if (engine::AudioSource* source = audioSource.Get()) {
    source->SetLoop(true);
    source->SetVolume(kVolume);
  }
}

// Switching the sound on again while the loop plays (the settings screen
// applies the setting each time it changes) must not restart it audibly.
void AmbientAuidio::SoundOn() {
  if (engine::AudioSource* source = audioSource.Get(); source && !source->isPlaying()) source->Play();
}

void AmbientAuidio::SoundOff() {
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

}  // namespace cubedig
