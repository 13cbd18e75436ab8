/*
 * Plays gameplay effects on pooled sources and drives the pitch of the engine hum. PlaySound
 * checks the gate of the kind, raises its count and hands a clip to Play, which takes a source
 * from FreeSource and starts a Release coroutine; Release lowers the count once the clip's length
 * has passed. FixedUpdate runs the gate timers down, so without physics steps a gate that has just
 * shut stays shut. Effects are refused while _canPlay is false.
 */
#include "game/audio/GameplayAudio.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace cubedig {

void GameplayAudio::Start() {
  for (int i = 0; i < kInitialSources; ++i) _audioSources.emplace_back(&AddSource());
}

// Only creates the source; the caller must enter it in _audioSources, or FreeSource would not find
// it again.
engine::AudioSource& GameplayAudio::AddSource() {
  auto& source = gameObject().AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.loop = false;
  return source;
}

void GameplayAudio::FixedUpdate() {
  const float dt = time().DeltaTime();
  _scratchSoundTimer -= dt;
  _digSoundTimer -= dt;
  _coinTimer -= dt;
  // With the stick at rest the pitch wavers around 0 by up to 0.1; a deflection of length 0.8
  // gives about 0.7 to 0.9.
  if (MoveDirection* stick = _joystick.Get())
    if (engine::AudioSource* hum = _machineAudioSource.Get())
      hum->SetPitch(glm::length(stick->Direction()) + random().Range(-0.1f, 0.1f));
}

// Deactivation ends the release routines, so the counts they would have
// lowered are cleared here with the sounds themselves; otherwise the gates
// would stay shut once the player is back.
void GameplayAudio::OnDisable() {
  StopAllCoroutines();
  for (const auto& ref : _audioSources)
    if (engine::AudioSource* source = ref.Get()) source->Stop();
  _currentDigSounds = 0;
  _currentScratchSounds = 0;
  _currentCoinSounds = 0;
}

void GameplayAudio::PlaySound(GameplaySoundType soundType) {
  // An inactive player could neither start a source nor time its release.
  if (!_canPlay || !isActiveAndEnabled()) return;
  switch (soundType) {
    case GameplaySoundType::DigSound: {
      // Up to five at once, since a sixth request sees a count of 5. The timer must be below zero,
      // so its starting value of 0 keeps the gate shut until a first FixedUpdate lowers it.
      if (_currentDigSounds > 4 || _digSoundTimer >= 0.0f) return;
      engine::AudioClipPtr clip = RandomClip(_digSounds);
      // Leaving before the count goes up matters: no Release would follow to lower it.
      if (!clip) return;
      ++_currentDigSounds;
      _digSoundTimer = 0.05f;
      Play(clip, random().Range(1.0f, 1.3f), soundType);
      return;
    }
    case GameplaySoundType::Scratch: {
      if (_currentScratchSounds > 2 || _scratchSoundTimer >= 0.0f) return;
      engine::AudioClipPtr clip = RandomClip(_scratchSounds);
      if (!clip) return;
      ++_currentScratchSounds;
      _scratchSoundTimer = 0.1f;
      Play(clip, random().Range(1.0f, 1.5f), soundType);
      return;
    }
    case GameplaySoundType::Coin:
      if (_currentCoinSounds > 4 || _coinTimer >= 0.0f || !_coinCollect) return;
      ++_currentCoinSounds;
      _coinTimer = 0.05f;
      Play(_coinCollect, 1.0f, soundType);
      return;
    case GameplaySoundType::Upgrade:
      // Upgrades wait for the coin gate but neither raise its count nor restart its timer, so
      // Release leaves the counts alone for them.
      if (_currentCoinSounds > 4 || _coinTimer >= 0.0f || !_upgrade) return;
      Play(_upgrade, 1.0f, soundType);
      return;
    case GameplaySoundType::Custom:
      return;
  }
}

void GameplayAudio::PlaySound(engine::AudioClipPtr clip) {
  if (!_canPlay || !clip || !isActiveAndEnabled()) return;
  Play(clip, random().Range(1.0f, 1.5f), GameplaySoundType::Custom);
}

void GameplayAudio::ReplaceJoystick(MoveDirection* joystick) { _joystick = joystick; }

void GameplayAudio::SoundOn() {
  _canPlay = true;
  if (engine::AudioSource* hum = _machineAudioSource.Get()) {
    hum->Play();
    hum->SetPitch(0.0f);
  }
}

// Effects already under way are left to their Release; only the hum stops at once.
void GameplayAudio::SoundOff() {
  _canPlay = false;
  if (engine::AudioSource* hum = _machineAudioSource.Get()) hum->Stop();
}

// Dead references are stepped over. The capped kinds alone can need 5 digs, 3 scratches and 5
// coins, 13 sources, so the pool may grow past its initial five.
engine::AudioSource& GameplayAudio::FreeSource() {
  for (const auto& ref : _audioSources)
    if (engine::AudioSource* source = ref.Get(); source && !source->isPlaying()) return *source;
  engine::AudioSource& added = AddSource();
  _audioSources.emplace_back(&added);
  return added;
}

void GameplayAudio::Play(const engine::AudioClipPtr& clip, float pitch, GameplaySoundType kind) {
  engine::AudioSource& source = FreeSource();
  source.volume = kVolume;
  source.clip = clip;
  source.pitch = pitch;
  source.Play();
  StartCoroutine(Release(engine::Ref<engine::AudioSource>(&source), clip->length(), kind));
}

engine::AudioClipPtr GameplayAudio::RandomClip(const std::vector<engine::AudioClipPtr>& clips) {
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(random().Range(0, static_cast<int>(clips.size())))];
}

engine::Routine GameplayAudio::Release(engine::Ref<engine::AudioSource> source, float seconds,
                                       GameplaySoundType kind) {
  co_await engine::Wait::Seconds(seconds);
  if (engine::AudioSource* s = source.Get()) s->Stop();
  switch (kind) {
    case GameplaySoundType::DigSound: --_currentDigSounds; break;
    case GameplaySoundType::Scratch: --_currentScratchSounds; break;
    case GameplaySoundType::Coin: --_currentCoinSounds; break;
    default: break;
  }
}

}  // namespace cubedig
