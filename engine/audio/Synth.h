#pragma once
// Small building blocks for sounds made in code: oscillators, noise,
// envelopes, filters and buffer helpers, all on mono float buffers at one
// sample rate. Everything is deterministic for a given seed.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::synth {

inline constexpr int kRate = 44100;
using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

size_t Frames(float seconds);

// A tone whose frequency may glide from `hz` to `hzEnd` (exponentially),
// `wave` shaped; amplitude 1 before any envelope.
Buffer Tone(float seconds, float hz, Wave wave = Wave::Sine, float hzEnd = 0.0f);
// A tone whose frequency follows hzAt(seconds): vibrato, slides.
Buffer ToneFm(float seconds, const std::function<float(float)>& hzAt, Wave wave = Wave::Sine);
// Sum of partials (multiples of `hz` with their amplitudes): bells, hums.
Buffer Partials(float seconds, float hz, const std::vector<std::pair<float, float>>& ratiosAndAmps);
// White noise in [-1, 1].
Buffer Noise(float seconds, uint32_t seed);

// Multiplies in place by an envelope: a linear attack, then an exponential
// decay that falls by 60 dB over `decaySeconds`.
void AttackDecay(Buffer& b, float attackSeconds, float decaySeconds);
// Multiplies by f(t) where t is seconds from the start.
void Shape(Buffer& b, const std::function<float(float)>& f);

// One-pole filters; cutoff in Hz.
void LowPass(Buffer& b, float hz);
void HighPass(Buffer& b, float hz);
// Resonant band-pass (biquad); the centre may glide from `hz` to `hzEnd`.
void BandPass(Buffer& b, float hz, float q, float hzEnd = 0.0f);

// Adds `src` times `gain` into `dst` starting at `atSeconds`, growing dst.
void MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f);
// Scales so the largest magnitude is `peak`.
void Normalize(Buffer& b, float peak);
// Short fades at both ends so a sound never starts or stops with a click.
void FadeEdges(Buffer& b, float inSeconds = 0.002f, float outSeconds = 0.008f);
// Makes the buffer loop seamlessly: the last `seconds` are crossfaded into
// the start and cut off. Equal power suits noise; a linear fade suits tones
// whose phase repeats with the loop (no bulge in the middle).
void MakeLoop(Buffer& b, float seconds, bool equalPower);
// Soft saturation (tanh with unity gain for small signals).
void Saturate(Buffer& b, float drive);

}  // namespace engine::synth
