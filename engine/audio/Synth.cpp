/*
 * Makes and shapes mono sample buffers for synthesised sounds. The generators return a new buffer
 * sized by Frames; the effects change a buffer in place, so a sound is built by running one buffer
 * through several of them, then layering it with MixInto. Order matters, since saturation depends
 * on level and a later filter can undo a fade or a peak set earlier. Nothing is remembered between
 * calls: filters start from silence each time.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

// Adding 0.5 before truncating rounds to the nearest sample: 0.002 s is 88.2 samples and gives 88.
size_t Frames(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate + 0.5f); }

Buffer Tone(float seconds, float hz, Wave wave, float hzEnd) {
  if (hzEnd <= 0.0f) hzEnd = hz;
  const float len = std::max(seconds, 1.0f / kRate);
  // The glide is even in pitch, not in hertz: from 440 to 880 Hz the halfway point is 440 *
  // sqrt(2), about 622 Hz.
  return ToneFm(seconds, [=](float t) { return hz * std::pow(hzEnd / hz, t / len); }, wave);
}

Buffer ToneFm(float seconds, const std::function<float(float)>& hzAt, Wave wave) {
  Buffer b(Frames(seconds));
  // Phase is counted in cycles and summed step by step, so a change of frequency bends the wave
  // without a jump. Wrapping it to [0, 1) keeps long tones precise.
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float f = hzAt(static_cast<float>(i) / kRate);
    const float p = static_cast<float>(phase);
    float s = 0.0f;
    switch (wave) {
      case Wave::Sine: s = std::sin(kTwoPi * p); break;
      case Wave::Triangle: s = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
      case Wave::Square: s = p < 0.5f ? 1.0f : -1.0f; break;
      case Wave::Saw: s = 2.0f * p - 1.0f; break;
    }
    b[i] = s;
    phase += f / kRate;
    phase -= std::floor(phase);
  }
  return b;
}

Buffer Partials(float seconds, float hz, const std::vector<std::pair<float, float>>& ratiosAndAmps) {
  Buffer b(Frames(seconds), 0.0f);
  for (auto [ratio, amp] : ratiosAndAmps) {
    // Amplitudes simply add up, so the sum can pass 1.
    const double w = kTwoPi * hz * ratio / kRate;
    for (size_t i = 0; i < b.size(); ++i) b[i] += amp * static_cast<float>(std::sin(w * static_cast<double>(i)));
  }
  return b;
}

Buffer Noise(float seconds, uint32_t seed) {
  Buffer b(Frames(seconds));
  // Xorshift never leaves a zero state, so a zero seed is replaced.
  uint32_t x = seed ? seed : 0x9E3779B9u;
  for (float& s : b) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s = static_cast<float>(x) / 2147483648.0f - 1.0f;
  }
  return b;
}

void AttackDecay(Buffer& b, float attackSeconds, float decaySeconds) {
  const float a = std::max(1.0f, attackSeconds * kRate);
  // After decaySeconds the gain is exp(-ln 1000) = 0.001, which is -60 dB. The decay is counted
  // from the end of the attack.
  const float k = std::log(1000.0f) / std::max(1.0f, decaySeconds * kRate);
  for (size_t i = 0; i < b.size(); ++i) {
    const float fi = static_cast<float>(i);
    const float env = fi < a ? fi / a : std::exp(-(fi - a) * k);
    b[i] *= env;
  }
}

void Shape(Buffer& b, const std::function<float(float)>& f) {
  for (size_t i = 0; i < b.size(); ++i) b[i] *= f(static_cast<float>(i) / kRate);
}

void LowPass(Buffer& b, float hz) {
  const float a = 1.0f - std::exp(-kTwoPi * hz / kRate);
  float y = 0.0f;
  for (float& s : b) s = y += a * (s - y);
}

void HighPass(Buffer& b, float hz) {
  const float a = 1.0f - std::exp(-kTwoPi * hz / kRate);
  float low = 0.0f;
  for (float& s : b) {
    // The high-pass is the input minus its own low-passed copy.
    low += a * (s - low);
    s -= low;
  }
}

void BandPass(Buffer& b, float hz, float q, float hzEnd) {
  if (hzEnd <= 0.0f) hzEnd = hz;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  const float n = static_cast<float>(std::max<size_t>(1, b.size()));
  for (size_t i = 0; i < b.size(); ++i) {
    const float f = hz * std::pow(hzEnd / hz, static_cast<float>(i) / n);
    // The coefficients are worked out for each sample so the centre can glide; it is capped at
    // 19845 Hz to stay below half the sample rate.
    const float w = kTwoPi * std::min(f, 0.45f * kRate) / kRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    const float b0 = alpha / a0, b2 = -alpha / a0;
    const float a1 = -2.0f * std::cos(w) / a0, a2 = (1.0f - alpha) / a0;
    const float x = b[i];
    const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    b[i] = y;
  }
}

void MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain) {
  const size_t at = Frames(atSeconds);
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void Normalize(Buffer& b, float peak) {
  float m = 0.0f;
  for (float s : b) m = std::max(m, std::fabs(s));
  // A silent buffer has no peak to scale by and stays as it is.
  if (m <= 0.0f) return;
  const float g = peak / m;
  for (float& s : b) s *= g;
}

void FadeEdges(Buffer& b, float inSeconds, float outSeconds) {
  const size_t fi = std::min(b.size(), Frames(inSeconds));
  const size_t fo = std::min(b.size(), Frames(outSeconds));
  for (size_t i = 0; i < fi; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(fi);
  for (size_t i = 0; i < fo; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

void MakeLoop(Buffer& b, float seconds, bool equalPower) {
  // Limiting the fade to half the buffer keeps head and tail from overlapping.
  const size_t x = std::min(b.size() / 2, Frames(seconds));
  if (x == 0) return;
  // With 1000 samples and a fade of 100, n is 900 and b[0] becomes the old b[900], which is just
  // what followed b[899], so the wrap is continuous.
  const size_t n = b.size() - x;
  for (size_t i = 0; i < x; ++i) {
    // The tail fades out as the head fades in.
    const float t = static_cast<float>(i) / static_cast<float>(x);
    const float in = equalPower ? std::sin(t * kTwoPi / 4.0f) : t;
    const float out = equalPower ? std::cos(t * kTwoPi / 4.0f) : 1.0f - t;
    b[i] = b[i] * in + b[n + i] * out;
  }
  b.resize(n);
}

void Saturate(Buffer& b, float drive) {
  if (drive <= 0.0f) return;
  // Dividing by drive keeps quiet samples unchanged and limits loud ones to 1 / drive: a drive of
  // 2 never exceeds 0.5.
  for (float& s : b) s = std::tanh(s * drive) / drive;
}

}  // namespace engine::synth
