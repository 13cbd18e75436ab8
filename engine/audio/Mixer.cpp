/*
 * Plays clips through a fixed pool of voices that move from Free to Playing to Releasing and back.
 * Play claims a voice and hands out an index with a generation; later calls go through Find, which
 * rejects ids whose voice has ended or been reused. Mix and Advance move the same voices on, one
 * by rendering frame by frame and the other by leaping between events, so a change to the order of
 * events in Process must be made in AdvanceVoice too. Public methods that touch voices or the
 * master volume take mutex_, while the private helpers expect it to be held already.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
// NaN and both infinities become `lo`, so a bad volume is silent and a bad pitch holds still
// instead of spreading through the mix.
float Clamp(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }
}  // namespace

Mixer::Mixer(int outputRate) : voices_(kVoiceCount), outputRate_(outputRate) {
  if (outputRate < 8000 || outputRate > 192000)
    throw std::invalid_argument("Mixer: output rate " + std::to_string(outputRate) + " Hz outside 8000..192000");
  // At 48000 Hz the 5 ms release is 240 frames, and gainStep_ is 1/240, so a full volume swing
  // takes as long as a fade-out.
  releaseFrames_ = std::max(1, static_cast<int>(kReleaseSeconds * static_cast<float>(outputRate)));
  gainStep_ = 1.0f / static_cast<float>(releaseFrames_);
}

// Prefers a free voice, then the oldest one fading out, then the oldest one-shot. `any` is used
// only when all the voices are playing loops. Just the last two cases count as stolen, since they
// cut a sound nobody had stopped.
int Mixer::PickVoice() {
  int free = -1, releasing = -1, oneShot = -1, any = -1;
  for (int i = 0; i < kVoiceCount; ++i) {
    const Voice& v = voices_[i];
    if (v.state == State::Free) {
      free = i;
      break;
    }
    auto older = [&](int j) { return j < 0 || v.startSerial < voices_[j].startSerial; };
    if (v.state == State::Releasing) {
      if (older(releasing)) releasing = i;
    } else if (!v.loop) {
      if (older(oneShot)) oneShot = i;
    }
    if (older(any)) any = i;
  }
  if (free >= 0) return free;
  if (releasing >= 0) return releasing;  // already fading out: nobody hears the cut
  ++stolen_;
  return oneShot >= 0 ? oneShot : any;
}

VoiceId Mixer::Play(AudioClipPtr clip, VoiceParams params) {
  if (!clip || clip->samples() == 0) return {};
  std::lock_guard lock(mutex_);
  const int i = PickVoice();
  Voice& v = voices_[i];
  v.clip = std::move(clip);
  v.position = 0.0;
  v.volume = Clamp(params.volume, 0.0f, 1.0f);
  // Starting the gain at the target keeps the attack of the clip from being softened by a volume
  // ramp.
  v.gain = v.volume;
  v.pitch = Clamp(params.pitch, 0.0f, 4.0f);
  v.loop = params.loop;
  v.state = State::Playing;
  // Zero marks an invalid id, so a counter that wraps skips it: 0xFFFFFFFF is followed by 1.
  v.generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
  v.startSerial = ++serial_;
  v.releaseLeft = 0;
  return {static_cast<uint32_t>(i), v.generation};
}

// A releasing voice does not match, so it already reads as stopped, and a second Stop cannot
// restart its fade.
Mixer::Voice* Mixer::Find(VoiceId id) {
  if (!id.valid() || id.index >= voices_.size()) return nullptr;
  Voice& v = voices_[id.index];
  return v.generation == id.generation && v.state == State::Playing ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    v->state = State::Releasing;
    v->releaseLeft = releaseFrames_;
  }
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.state == State::Playing) {
      v.state = State::Releasing;
      v.releaseLeft = releaseFrames_;
    }
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return Find(id) != nullptr;
}

void Mixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  // This sets the target; Process moves the audible gain towards it in small steps.
  if (Voice* v = Find(id)) v->volume = Clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->pitch = Clamp(pitch, 0.0f, 4.0f);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->loop = loop;
}

double Mixer::Position(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v ? v->position / v->clip->frequency() : 0.0;
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = Clamp(volume, 0.0f, 1.0f);
}

float Mixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

int Mixer::ActiveVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.state == State::Playing; }));
}

uint64_t Mixer::StolenVoices() const {
  std::lock_guard lock(mutex_);
  return stolen_;
}

uint64_t Mixer::StartedVoices() const {
  std::lock_guard lock(mutex_);
  return serial_;
}

void Mixer::Mix(float* out, size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard lock(mutex_);
  Process(out, frames);
  const float m = master_;
  // The sum of many voices can go beyond full scale, so it is limited after the master volume is
  // applied.
  for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * m, -1.0f, 1.0f);
}

void Mixer::Advance(size_t frames) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) AdvanceVoice(v, frames);
}

// What Process does to a voice over `frames` frames when nothing is heard,
// in as many leaps as the voice has events (the end of its release, the end
// of its clip, each turn of a loop) instead of one step per frame: without a
// device the game thread would otherwise spend a tenth of a headless run
// counting samples.
void Mixer::AdvanceVoice(Voice& v, size_t frames) {
  if (v.state == State::Free) return;
  const double n = static_cast<double>(v.clip->samples());
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output steps by
  // 0.91875.
  const double step = static_cast<double>(v.pitch) * v.clip->frequency() / outputRate_;
  size_t left = frames;
  while (left > 0) {
    // Frames before the clip's end is reached: the first frame that finds
    // the position at or past it.
    size_t toEnd = left;
    if (v.position >= n) {
      toEnd = 0;
    } else if (step > 0.0) {
      // With n = 100, position 0 and step 0.91875 this gives 109: frame 108 still reads at 99.2,
      // frame 109 finds 100.1.
      const double k = std::ceil((n - v.position) / step);
      // Compared as doubles before the cast, because a tiny step can give a count far too large
      // for size_t. When the end is not reached in time, toEnd stays at `left`.
      if (k < static_cast<double>(left)) {
        toEnd = static_cast<size_t>(k);
        // The division can land a frame either side of where repeated steps would.
        while (toEnd > 0 && v.position + static_cast<double>(toEnd - 1) * step >= n) --toEnd;
        while (v.position + static_cast<double>(toEnd) * step < n) ++toEnd;
      }
    }
    size_t run = std::min(left, toEnd);
    // A release may run out before the clip does, so the leap stops at whichever comes first.
    if (v.state == State::Releasing) run = std::min(run, static_cast<size_t>(std::max(v.releaseLeft, 0)));
    v.position += static_cast<double>(run) * step;
    if (v.state == State::Releasing) v.releaseLeft -= static_cast<int>(run);
    left -= run;
    if (left == 0) break;
    // The frame at which something happens, as Process steps it.
    if (v.state == State::Releasing) {
      // The release is tested before the clip's end, in the same order as Process.
      if (v.releaseLeft <= 0) {
        v.state = State::Free;
        break;
      }
      --v.releaseLeft;
    }
    if (v.position >= n) {
      if (!v.loop) {
        v.state = State::Free;
        break;
      }
      v.position = std::fmod(v.position, n);
    }
    v.position += step;
    --left;
  }
  // Dropping the reference here lets the clip be freed as soon as no one else holds it.
  if (v.state == State::Free) v.clip.reset();
}

void Mixer::Process(float* out, size_t frames) {
  for (Voice& v : voices_) {
    if (v.state == State::Free) continue;
    const AudioClip& clip = *v.clip;
    const std::vector<float>& d = clip.data();
    const size_t n = clip.samples();
    const int ch = clip.channels();
    const double step = static_cast<double>(v.pitch) * clip.frequency() / outputRate_;
    for (size_t f = 0; f < frames; ++f) {
      if (v.state == State::Releasing) {
        if (v.releaseLeft <= 0) {
          v.state = State::Free;
          break;
        }
        // Counting down before the gain is worked out makes a 240-frame fade run from 239/240 to
        // 0, and the frame after that frees the voice.
        --v.releaseLeft;
      }
      if (v.position >= static_cast<double>(n)) {
        if (v.loop && v.state != State::Free) {
          // fmod keeps the overshoot, so a loop of 100 frames reached at 100.14 goes on from 0.14
          // and holds its pitch over the seam.
          v.position = std::fmod(v.position, static_cast<double>(n));
        } else {
          v.state = State::Free;
          break;
        }
      }
      if (out) {
        // min and max stop the ramp exactly on the target, so the gain settles instead of swinging
        // around it.
        if (v.gain != v.volume)
          v.gain = v.gain < v.volume ? std::min(v.volume, v.gain + gainStep_) : std::max(v.volume, v.gain - gainStep_);
        float g = v.gain;
        if (v.state == State::Releasing) g *= static_cast<float>(v.releaseLeft) / static_cast<float>(releaseFrames_);
        // The end check above guarantees i0 < n. Position 2.25 gives i0 = 2 and t = 0.25, a blend
        // of three quarters of frame 2 and one quarter of frame 3.
        const size_t i0 = static_cast<size_t>(v.position);
        const float t = static_cast<float>(v.position - static_cast<double>(i0));
        // The sample after the last is the first again for a loop, silence otherwise.
        const size_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : n);
        for (int c = 0; c < 2; ++c) {
          // A mono clip feeds its one channel to both sides.
          const int sc = ch == 2 ? c : 0;
          const float a = d[i0 * ch + sc];
          const float b = i1 < n ? d[i1 * ch + sc] : 0.0f;
          out[f * 2 + c] += (a + (b - a) * t) * g;
        }
      }
      v.position += step;
    }
    if (v.state == State::Free) v.clip.reset();
  }
}

}  // namespace engine
