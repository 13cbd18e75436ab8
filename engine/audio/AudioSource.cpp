/*
 * Keeps one main voice and a list of one-shot voices in the engine's mixer in step with the
 * component's public fields. Play sends volume, pitch and loop and records them as sent; Sync, run
 * by the setters and by LateUpdate, forwards just the fields that differ from that record.
 * Disabling or destroying the component stops whatever it started.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Mixer* AudioSource::GetMixer() const {
  if (AudioSystem* a = engine().GetSystem<AudioSystem>()) return &a->mixer();
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning("AudioSource: the engine has no AudioSystem; sources are silent");
  }
  return nullptr;
}

void AudioSource::Play() {
  Mixer* m = GetMixer();
  if (!m) return;
  if (voice_.valid()) m->Stop(voice_);
  voice_ = m->Play(clip, {volume, pitch, loop});
  sentVolume_ = volume;
  sentPitch_ = pitch;
  sentLoop_ = loop;
}

void AudioSource::Stop() {
  Mixer* m = GetMixer();
  if (!m) return;
  m->Stop(voice_);
  voice_ = {};
  for (VoiceId v : oneShots_) m->Stop(v);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  Mixer* m = GetMixer();
  if (!m) return;
  // Forget one-shots that have ended so the list stays as long as what plays.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](VoiceId v) { return !m->IsPlaying(v); }),
                  oneShots_.end());
  VoiceId v = m->Play(std::move(oneShot), {volume * volumeScale, pitch, false});
  // A null or empty clip gives an invalid id, which is not worth tracking.
  if (v.valid()) oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const {
  Mixer* m = GetMixer();
  if (!m) return false;
  if (m->IsPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](VoiceId v) { return m->IsPlaying(v); });
}

float AudioSource::time() const {
  Mixer* m = GetMixer();
  return m ? static_cast<float>(m->Position(voice_)) : 0.0f;
}

void AudioSource::SetVolume(float v) {
  volume = v;
  Sync();
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  Sync();
}

void AudioSource::SetLoop(bool l) {
  loop = l;
  Sync();
}

void AudioSource::Sync() {
  if (!voice_.valid()) return;
  Mixer* m = GetMixer();
  if (!m) return;
  // The record holds the raw field, not the mixer's clamped value: a volume of 3 plays as 1 but is
  // sent once, not again each frame.
  if (volume != sentVolume_) m->SetVolume(voice_, sentVolume_ = volume);
  if (pitch != sentPitch_) m->SetPitch(voice_, sentPitch_ = pitch);
  if (loop != sentLoop_) m->SetLoop(voice_, sentLoop_ = loop);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::LateUpdate() { Sync(); }

void AudioSource::OnDisable() {
  // voice_ stays valid after its sound ends. Testing first keeps a source that never played from
  // looking up the mixer and logging its warning.
  if (voice_.valid() || !oneShots_.empty()) Stop();
}

void AudioSource::OnDestroy() {
  if (voice_.valid() || !oneShots_.empty()) Stop();
}

}  // namespace engine

