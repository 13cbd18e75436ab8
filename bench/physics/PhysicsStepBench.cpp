// One physics step of the digging scene, stock Bullet beside the engine.
//
//   cubedig_physics_bench --benchmark_counters_tabular=true
//
// Step benchmarks report the median, 95th percentile and worst step in ms
// over the timed steps (after a settling phase that lets the pile form);
// `below_floor` counts loose cubes that fell through the bin's floor. The
// loose/retire benchmarks time single operations in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Scenes.h"

namespace physicsbench {
namespace {

using Clock = std::chrono::steady_clock;
using Factory = std::unique_ptr<Scene> (*)(int);

constexpr int kSettleSteps = 150;

void Report(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.counters["max_ms"] = ms.back();
}

void StepBench(benchmark::State& state, Factory make) {
  int loose = static_cast<int>(state.range(0));
  auto scene = make(loose);
  for (int i = 0; i < kSettleSteps; ++i) scene->Step();
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    scene->Step();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1e3);
  }
  Report(state, ms);
  state.counters["below_floor"] = scene->LooseBelowFloor();
  state.counters["head_contacts"] = scene->HeadContacts();
  state.counters["pairs"] = scene->Pairs();
}

void LooseBench(benchmark::State& state, Factory make) {
  auto scene = make(static_cast<int>(state.range(0)));
  for (int i = 0; i < 20; ++i) scene->Step();
  std::vector<double> us;
  for (auto _ : state) {
    auto t0 = Clock::now();
    scene->KnockLoose();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    us.push_back(s * 1e6);
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p95_us"] = us[us.size() * 95 / 100];
  state.counters["pairs"] = scene->Pairs();
}

void RetireBench(benchmark::State& state, Factory make) {
  auto scene = make(static_cast<int>(state.range(0)));
  for (int i = 0; i < kSettleSteps; ++i) scene->Step();
  std::vector<double> us;
  for (auto _ : state) {
    auto t0 = Clock::now();
    scene->RetireOne();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    us.push_back(s * 1e6);
    scene->UndoRetire();
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p95_us"] = us[us.size() * 95 / 100];
  state.counters["pairs"] = scene->Pairs();
}

#define STEP(name, factory)                                                                       \
  BENCHMARK_CAPTURE(StepBench, name, factory)                                                    \
      ->Arg(0)->Arg(200)->Arg(1000)->Arg(3000)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond)
STEP(stock, MakeStockScene);
STEP(engine, MakeEngineScene);

#define OPS(bench, name, factory)                                                                  \
  BENCHMARK_CAPTURE(bench, name, factory)                                                         \
      ->Arg(200)->Arg(1000)->Arg(3000)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond)
OPS(LooseBench, stock, MakeStockScene);
OPS(LooseBench, engine, MakeEngineScene);
OPS(RetireBench, stock, MakeStockScene);
OPS(RetireBench, engine, MakeEngineScene);

}  // namespace
}  // namespace physicsbench

BENCHMARK_MAIN();
