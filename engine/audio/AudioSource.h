#pragma once
// A sound source on a game object. Set the fields, then Play(); changes to
// volume, pitch and loop reach a playing sound by the end of the frame
// (LateUpdate), or at once through the setters. PlayOneShot starts an
// independent copy that ignores later changes and overlaps freely; Stop()
// ends the main sound and the one-shots.
//
// isPlaying() is true while the main sound or any one-shot still plays. A
// source is silent, with a warning logged once, when the engine has no
// AudioSystem.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;

  void Play();
  void Stop();
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;
  // Seconds into the main sound; 0 when it is not playing.
  float time() const;

  void SetVolume(float v);
  void SetPitch(float p);
  void SetLoop(bool l);

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Mixer* GetMixer() const;
  void Sync();

  VoiceId voice_;
  std::vector<VoiceId> oneShots_;
  float sentVolume_ = -1.0f, sentPitch_ = -1.0f;
  bool sentLoop_ = false;
};

}  // namespace engine
