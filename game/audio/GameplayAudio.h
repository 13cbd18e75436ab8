#pragma once
// Short gameplay effects (digging, scratching, coins, upgrades) from a pool
// of sound sources, and the excavator's engine hum.
//
// Digging asks for a sound on every physics step while cubes are touched,
// so each kind has a gate: a cap on how many play at once and a minimum
// spacing between two starts. The pool only grows, so after the first few
// sounds no source is created during play.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/run/GameplaySoundType.h"
#include "game/audio/ISwichSound.h"
#include "game/run/MoveDirection.h"

namespace cubedig {

class GameplayAudio : public engine::Component, public ISwichSound {
 public:
  // How many sources the pool starts with.
  static constexpr int kInitialSources = 5;
  static constexpr float kVolume = 0.5f;

  // The pool; filled on start, in creation order.
  std::vector<engine::Ref<engine::AudioSource>> _audioSources;
  std::vector<engine::AudioClipPtr> _digSounds;
  std::vector<engine::AudioClipPtr> _scratchSounds;
  engine::AudioClipPtr _coinCollect;
  engine::AudioClipPtr _upgrade;
  // The engine hum: a looping source set up with the scene.
  engine::Ref<engine::AudioSource> _machineAudioSource;
  // The stick input whose deflection bends the hum's pitch; none leaves the
  // pitch alone. The scene assembly (or ReplaceJoystick) sets it.
  engine::Ref<MoveDirection> _joystick;

  int _currentDigSounds = 0;
  int _currentScratchSounds = 0;
  int _currentCoinSounds = 0;
  // Time until the next sound of the kind may start; may go negative.
  float _scratchSoundTimer = 0.0f;
  float _digSoundTimer = 0.0f;
  float _coinTimer = 0.0f;
  bool _canPlay = false;

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

  void PlaySound(GameplaySoundType soundType);
  // Plays the clip as a Custom sound: no cap, no spacing.
  void PlaySound(engine::AudioClipPtr clip);
  void ReplaceJoystick(MoveDirection* joystick);

  void SoundOn() override;
  void SoundOff() override;

 private:
  engine::AudioSource& FreeSource();
  void Play(const engine::AudioClipPtr& clip, float pitch, GameplaySoundType kind);
  engine::AudioClipPtr RandomClip(const std::vector<engine::AudioClipPtr>& clips);
  engine::Routine Release(engine::Ref<engine::AudioSource> source, float seconds, GameplaySoundType kind);
  engine::AudioSource& AddSource();
};

}  // namespace cubedig
