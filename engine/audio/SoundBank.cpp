/*
 * Builds the game's sounds in code, with no audio files. A typical sound layers tones and filtered
 * noise into a mono buffer, shapes them with envelopes, and passes through Finish for its peak
 * level and edge fades. The two loops, EngineHum and Ambience, bypass Finish and go through
 * MakeLoop instead, because faded edges would leave a dip at every turn. Noise seeds and scatter
 * sequences are constants, so a sound is built from the same ingredients on each call.
 */
#include "engine/audio/SoundBank.h"

#include <cmath>

#include "engine/audio/Synth.h"

namespace engine {

using namespace synth;

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Each one-shot passes its own peak, which sets how loud the sounds are against one another
// whatever their layers add up to.
AudioClipPtr Finish(const char* name, Buffer b, float peak) {
  Normalize(b, peak);
  FadeEdges(b);
  return AudioClip::FromFloat(name, kRate, 1, std::move(b));
}

// A struck, bell-like note: a few inharmonic partials that fade at once.
Buffer Bell(float hz, float seconds, float decay) {
  // The pairs are frequency ratio and level: a 988 Hz bell also sounds at 1976, about 2727 and
  // about 4021 Hz, each weaker than the last.
  Buffer b = Partials(seconds, hz, {{1.0f, 1.0f}, {2.0f, 0.3f}, {2.76f, 0.12f}, {4.07f, 0.05f}});
  AttackDecay(b, 0.002f, decay);
  return b;
}

// A soft instrument note: triangle with a little sine an octave up,
// attack, sustain and a gentle release.
Buffer Note(float hz, float seconds, float release = 0.08f) {
  Buffer b = Tone(seconds, hz, Wave::Triangle);
  MixInto(b, Tone(seconds, hz * 2.0f), 0.0f, 0.25f);
  // The gain rises over 10 ms, sags from full level towards 0.75, and falls to zero over the last
  // `release` seconds. The max keeps it from going negative should t pass the end of the note.
  Shape(b, [=](float t) {
    const float a = std::min(1.0f, t / 0.01f);
    const float r = std::min(1.0f, std::max(0.0f, (seconds - t) / release));
    return a * r * (0.75f + 0.25f * std::exp(-t * 8.0f));
  });
  LowPass(b, 5000.0f);
  LowPass(b, 9000.0f);
  return b;
}

}  // namespace

AudioClipPtr SoundBank::DigCrunch(int variant) {
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again; variant -1 becomes the last one.
  const int v = ((variant % kDigVariants) + kDigVariants) % kDigVariants;
  const float len = 0.16f + 0.02f * static_cast<float>(v);
  Buffer b = Noise(len, 101u + static_cast<uint32_t>(v));
  BandPass(b, 1400.0f + 250.0f * static_cast<float>(v), 1.1f, 500.0f);
  AttackDecay(b, 0.002f, len * 0.7f);
  // Grit: tiny bursts of bright noise scattered through the first 100 ms.
  uint32_t x = 7919u * static_cast<uint32_t>(v + 1);
  for (int k = 0; k < 10; ++k) {
    // A small pseudo-random sequence that relies on unsigned wraparound. Each x sets both a
    // grain's start time and its noise seed.
    x = x * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^24 give a value from 0 up to 1, scaled to a start within 0.1 s.
    const float at = static_cast<float>(x >> 8) / 16777216.0f * 0.1f;
    Buffer grain = Noise(0.004f, x);
    HighPass(grain, 2500.0f);
    LowPass(grain, 7000.0f);
    AttackDecay(grain, 0.0005f, 0.003f);
    // Later grains are quieter: a gain of 0.5 at the start falls to about 0.11 at 0.1 s.
    MixInto(b, grain, at, 0.5f * std::exp(-at * 15.0f));
  }
  // The thump of the cubes giving way.
  Buffer thump = Tone(0.12f, 120.0f - 12.0f * static_cast<float>(v), Wave::Sine, 55.0f);
  AttackDecay(thump, 0.001f, 0.09f);
  MixInto(b, thump, 0.0f, 0.9f);
  Saturate(b, 1.5f);
  HighPass(b, 30.0f);  // the saturated thump leaves a little DC
  return Finish("dig_crunch", std::move(b), 0.45f);
}

AudioClipPtr SoundBank::Scratch(int variant) {
  const int v = ((variant % kScratchVariants) + kScratchVariants) % kScratchVariants;
  const float len = 0.26f + 0.03f * static_cast<float>(v);
  Buffer b = Noise(len, 211u + static_cast<uint32_t>(v));
  BandPass(b, 2600.0f + 400.0f * static_cast<float>(v), 2.5f, 1500.0f);
  const float rasp = 26.0f + 5.0f * static_cast<float>(v);
  // The level swings between 0.1 and 1.0 at 26 Hz, and 5 Hz faster per variant, which breaks the
  // hiss into separate strokes.
  Shape(b, [=](float t) { return 0.55f + 0.45f * std::sin(kTwoPi * rasp * t); });
  AttackDecay(b, 0.02f, len * 0.9f);
  return Finish("scratch", std::move(b), 0.35f);
}

AudioClipPtr SoundBank::Coin() {
  Buffer b = Bell(988.0f, 0.08f, 0.08f);          // B5
  // The second note enters 10 ms before the first one's buffer ends, so no gap is heard between
  // them.
  MixInto(b, Bell(1319.0f, 0.32f, 0.3f), 0.07f);  // E6
  return Finish("coin", std::move(b), 0.45f);
}

AudioClipPtr SoundBank::Upgrade() {
  Buffer b;
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
  // Notes start every 0.08 s but last 0.12 s, so they overlap. The fourth starts at 0.24 s and is
  // held until 0.54 s, with a quiet bell an octave above each note.
  for (int i = 0; i < 4; ++i) {
    const float len = i == 3 ? 0.3f : 0.12f;
    MixInto(b, Note(notes[i], len, i == 3 ? 0.22f : 0.05f), 0.08f * static_cast<float>(i));
    MixInto(b, Bell(notes[i] * 2.0f, len, len), 0.08f * static_cast<float>(i), 0.15f);
  }
  return Finish("upgrade", std::move(b), 0.5f);
}

AudioClipPtr SoundBank::ButtonClick() {
  Buffer b = Tone(0.045f, 1400.0f, Wave::Sine, 800.0f);
  AttackDecay(b, 0.001f, 0.035f);
  // A 12 ms burst of bright noise gives the tone its hard edge at the moment of contact.
  Buffer tick = Noise(0.012f, 31u);
  HighPass(tick, 3000.0f);
  AttackDecay(tick, 0.0005f, 0.008f);
  MixInto(b, tick, 0.0f, 0.35f);
  LowPass(b, 7000.0f);
  return Finish("button_click", std::move(b), 0.4f);
}

AudioClipPtr SoundBank::LostFuel() {
  // Three sinking notes and a long, wavering last one.
  Buffer b;
  const float notes[] = {392.0f, 370.0f, 349.2f};  // G4 F#4 F4
  // Notes of 0.2 s every 0.21 s leave a short gap. The tail starts at 0.63 s, which is three such
  // steps, so a change to the spacing must change that too.
  for (int i = 0; i < 3; ++i) MixInto(b, Note(notes[i], 0.2f, 0.04f), 0.21f * static_cast<float>(i));
  const float last = 0.7f;
  // The pitch wavers by 1.8 percent 5.5 times a second, between about 323.7 and 335.5 Hz.
  Buffer tail = ToneFm(last, [](float t) { return 329.6f * (1.0f + 0.018f * std::sin(kTwoPi * 5.5f * t)); },
                       Wave::Saw);
  LowPass(tail, 1400.0f);
  // A 20 ms rise, then a fall to zero that begins 0.4 s into the tail.
  Shape(tail, [=](float t) { return std::min(1.0f, t / 0.02f) * std::min(1.0f, (last - t) / 0.3f); });
  MixInto(b, tail, 0.63f, 0.8f);
  return Finish("lost_fuel", std::move(b), 0.45f);
}

AudioClipPtr SoundBank::Win() {
  Buffer b;
  const float run[] = {523.25f, 659.25f, 783.99f};  // C5 E5 G5
  for (int i = 0; i < 3; ++i) MixInto(b, Note(run[i], 0.12f, 0.04f), 0.11f * static_cast<float>(i));
  const float chord[] = {1046.5f, 1318.5f, 1568.0f};  // C6 E6 G6
  // The chord enters at 0.33 s, right after three run steps of 0.11 s. Its notes sound together,
  // so each is mixed in at a reduced level.
  for (float hz : chord) {
    MixInto(b, Note(hz, 0.7f, 0.45f), 0.33f, 0.5f);
    MixInto(b, Bell(hz, 0.7f, 0.6f), 0.33f, 0.2f);
  }
  return Finish("win", std::move(b), 0.5f);
}

AudioClipPtr SoundBank::CoinAppear() {
  // The latest possible bell starts at 0.26 s and lasts 0.16 s, so it ends at 0.42 s, within this
  // length.
  Buffer b(Frames(0.45f), 0.0f);
  uint32_t x = 4242u;
  for (int k = 0; k < 7; ++k) {
    x = x * 1664525u + 1013904223u;
    // The top 12 bits pick a pitch from 2000 Hz to just under 3500 Hz; the delay below uses other
    // bits, so the two do not move together.
    const float hz = 2000.0f + static_cast<float>(x >> 20) / 4096.0f * 1500.0f;
    // Up to 20 ms of scatter on a 40 ms grid keeps the bells in order while hiding the regular
    // beat.
    const float at = 0.04f * static_cast<float>(k) + static_cast<float>((x >> 4) & 0xFF) / 255.0f * 0.02f;
    MixInto(b, Bell(hz, 0.16f, 0.14f), at, 1.0f - 0.08f * static_cast<float>(k));
  }
  return Finish("coin_appear", std::move(b), 0.35f);
}

AudioClipPtr SoundBank::BuildingUpgrade() {
  Buffer b = Tone(0.22f, 95.0f, Wave::Sine, 48.0f);
  AttackDecay(b, 0.002f, 0.18f);
  // The low thump sounds first, and the notes climb over it from 0.06 s in steps of 0.06 s.
  const float notes[] = {392.0f, 523.25f, 659.25f, 783.99f};  // G4 C5 E5 G5
  for (int i = 0; i < 4; ++i) {
    MixInto(b, Bell(notes[i], 0.7f, 0.6f), 0.06f + 0.06f * static_cast<float>(i), 0.45f);
    MixInto(b, Note(notes[i], 0.5f, 0.3f), 0.06f + 0.06f * static_cast<float>(i), 0.25f);
  }
  return Finish("building_upgrade", std::move(b), 0.5f);
}

AudioClipPtr SoundBank::Milestone() {
  // A rising fourth struck on a glassy bell, the upper note ringing on;
  // short enough to sit over the digging without masking it.
  Buffer b;
  MixInto(b, Bell(1174.66f, 0.25f, 0.2f), 0.0f, 0.7f);   // D6
  MixInto(b, Note(1174.66f, 0.12f, 0.05f), 0.0f, 0.25f);
  MixInto(b, Bell(1567.98f, 0.6f, 0.55f), 0.09f, 1.0f);  // G6
  // A faint octave above the upper note adds shimmer and dies away before it.
  MixInto(b, Bell(3135.96f, 0.3f, 0.25f), 0.09f, 0.15f);
  return Finish("milestone", std::move(b), 0.4f);
}

AudioClipPtr SoundBank::EngineHum() {
  // Whole-number frequencies repeat exactly every second, so the one-second
  // loop is seamless by construction; the noise is crossfaded.
  const float loop = 1.0f, fade = 0.15f;
  // The extra `fade` seconds give MakeLoop material to blend across the seam. The partials lie at
  // 60, 120, 180, 240 and 360 Hz and the pulsing at 30 Hz; a fractional frequency would break the
  // match between start and end.
  Buffer b = Partials(loop + fade, 60.0f, {{1.0f, 1.0f}, {2.0f, 0.55f}, {3.0f, 0.3f}, {4.0f, 0.18f}, {6.0f, 0.08f}});
  Shape(b, [](float t) { return 0.75f + 0.25f * std::sin(kTwoPi * 30.0f * t); });  // cylinder firing
  Buffer rumble = Noise(loop + fade, 77u);
  LowPass(rumble, 350.0f);
  LowPass(rumble, 350.0f);
  // Filtering takes away an amount of level that is hard to predict, so the rumble is brought to a
  // known peak before its share of the mix is set.
  Normalize(rumble, 1.0f);
  MixInto(b, rumble, 0.0f, 0.35f);
  Saturate(b, 1.2f);
  MakeLoop(b, fade, false);
  // Levelled last, since saturation and the loop blend both change the peak.
  Normalize(b, 0.3f);
  return AudioClip::FromFloat("engine_hum", kRate, 1, std::move(b));
}

AudioClipPtr SoundBank::Ambience() {
  // Wind: filtered noise in slow gusts, over a quiet open fifth.
  const float loop = 6.0f, fade = 0.8f;
  Buffer b = Noise(loop + fade, 555u);
  LowPass(b, 700.0f);
  BandPass(b, 420.0f, 0.6f);
  Normalize(b, 1.0f);
  // The gusts have periods of 3 s and 1.5 s, which fit the 6 s loop two and four times, so they
  // line up at the seam. The weights add up to 1 and keep the gain at 0.1 or above.
  Shape(b, [](float t) { return 0.55f + 0.3f * std::sin(kTwoPi * t / 3.0f) + 0.15f * std::sin(kTwoPi * t / 1.5f + 1.0f); });
  Buffer pad = Partials(loop + fade, 110.0f, {{1.0f, 0.5f}, {1.5f, 0.35f}, {2.0f, 0.2f}});
  // A 2 s swell fits the loop three times.
  Shape(pad, [](float t) { return 0.7f + 0.3f * std::sin(kTwoPi * t / 2.0f); });
  MixInto(b, pad, 0.0f, 0.12f);
  MakeLoop(b, fade, true);
  Normalize(b, 0.25f);
  return AudioClip::FromFloat("ambience", kRate, 1, std::move(b));
}

// Synthesises everything anew on each call, so callers should keep the result. Variants share one
// clip name, and the numbered entry name tells them apart.
std::vector<SoundBank::Entry> SoundBank::All() {
  std::vector<Entry> out;
  for (int v = 0; v < kDigVariants; ++v) out.push_back({"dig_crunch_" + std::to_string(v), DigCrunch(v), false});
  for (int v = 0; v < kScratchVariants; ++v) out.push_back({"scratch_" + std::to_string(v), Scratch(v), false});
  out.push_back({"coin", Coin(), false});
  out.push_back({"upgrade", Upgrade(), false});
  out.push_back({"button_click", ButtonClick(), false});
  out.push_back({"lost_fuel", LostFuel(), false});
  out.push_back({"win", Win(), false});
  out.push_back({"coin_appear", CoinAppear(), false});
  out.push_back({"building_upgrade", BuildingUpgrade(), false});
  out.push_back({"milestone", Milestone(), false});
  out.push_back({"engine_hum", EngineHum(), true});
  out.push_back({"ambience", Ambience(), true});
  return out;
}

}  // namespace engine
