// Cost of mixing one device buffer (1024 stereo frames at 48 kHz, 21 ms
// of sound) with N voices of the game's own sounds at varied pitches.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"

static void BM_MixBuffer(benchmark::State& state) {
  engine::Mixer m(48000);
  const engine::AudioClipPtr hum = engine::SoundBank::EngineHum();
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) m.Play(hum, {0.2f, 0.8f + 0.01f * static_cast<float>(i), true});
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    m.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = voices;
}
BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32)->Arg(64);
