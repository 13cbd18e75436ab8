// Cost of one frame of the loop itself: how much the runtime adds on top of
// the game's own work.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

struct EmptyUpdate : engine::Component {
  void Update() override { benchmark::ClobberMemory(); }
};

struct Inert : engine::Component {};

// Args: active objects with an empty Update, inactive objects with one.
void BM_FrameLoop(benchmark::State& state) {
  engine::Engine e;
  const int active = static_cast<int>(state.range(0));
  const int inactive = static_cast<int>(state.range(1));
  for (int i = 0; i < active; ++i) e.CreateGameObject("a").AddComponent<EmptyUpdate>();
  engine::GameObject& wall = e.CreateGameObject("wall");
  for (int i = 0; i < inactive; ++i) {
    engine::GameObject& cube = e.CreateGameObject("cube", &wall.transform());
    cube.AddComponent<EmptyUpdate>();
    cube.SetActive(false);
  }
  e.Tick(1.0f / 60.0f);
  for (auto _ : state) e.Tick(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(e.ObjectCount());
}
BENCHMARK(BM_FrameLoop)
    ->Args({10000, 0})
    ->Args({10000, 6400})
    ->Args({0, 6400})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

// Objects whose components override nothing per frame cost nothing per frame.
void BM_FrameLoopInertComponents(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 6400; ++i) e.CreateGameObject("cube").AddComponent<Inert>();
  e.Tick(1.0f / 60.0f);
  for (auto _ : state) e.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_FrameLoopInertComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
