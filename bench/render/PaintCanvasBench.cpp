// The paint canvas: one stroke of 60 pointer samples with the widest brush
// (25 pixels) across an 800 x 800 canvas, as a quick drag sends them over
// about a second, and the same stroke with samples far apart (a flick at
// a low frame rate). Headless, CPU only:
//   build/bench/render/cubedig_paint_bench

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/render/PaintCanvas.h"

namespace {

void Stroke(benchmark::State& state, float step) {
  engine::PaintCanvas canvas(800, 800);
  canvas.SetPenWidth(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    canvas.BeginStroke({60.0f, 400.0f});
    for (int i = 1; i < 60; ++i) {
      const float t = static_cast<float>(i);
      canvas.StrokeTo({60.0f + std::fmod(t * step, 680.0f), 400.0f + 250.0f * std::sin(t * 0.21f)});
    }
    canvas.EndStroke();
    benchmark::DoNotOptimize(canvas.texture()->pixels().data());
  }
}

void BM_Stroke60Samples(benchmark::State& state) { Stroke(state, 11.0f); }
void BM_Stroke60FarSamples(benchmark::State& state) { Stroke(state, 97.0f); }

}  // namespace

BENCHMARK(BM_Stroke60Samples)->Arg(25)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stroke60FarSamples)->Arg(25)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
