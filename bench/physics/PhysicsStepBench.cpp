// One physics step of the digging scene, stock Bullet beside the engine.
//
//   cubedig_physics_bench --benchmark_counters_tabular=true
//
// Step benchmarks report the median, 95th percentile and worst step in ms
// over the timed steps (after a settling phase that lets the pile form);
// `below_floor` counts loose cubes that fell through the bin's floor,
// `depth_mm` is the mean depth of the pile's contact points and
// `points_per_cube` how many there are for each loose cube (a pile at rest
// has about four; one sinking into itself has twice that, and its cost
// follows its contacts). The loose/retire benchmarks time single
// operations in microseconds.
//
// Built with Box2D (a benchmark-only dependency), the pile also runs on
// Box2D at its iteration pairs 2/1, 4/2 and 8/3, at the pile's size and
// scaled by 8 (`box2d/N/setting`, setting = pair index + 3 when scaled).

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

void StepBench(benchmark::State& state, Factory make, std::unique_ptr<Scene> scene = nullptr) {
  if (!scene) scene = make(static_cast<int>(state.range(0)));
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
  const PileContacts contacts = scene->Contacts();
  state.counters["depth_mm"] = contacts.meanDepth * 1e3;
  state.counters["points_per_cube"] = contacts.cubes > 0 ? double(contacts.points) / contacts.cubes : 0.0;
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
      ->Arg(0)->Arg(200)->Arg(1000)->Arg(2000)->Arg(3000)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond)
STEP(stock, MakeStockScene);
STEP(engine, MakeEngineScene);

#define OPS(bench, name, factory)                                                                  \
  BENCHMARK_CAPTURE(bench, name, factory)                                                         \
      ->Arg(200)->Arg(1000)->Arg(3000)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond)
OPS(LooseBench, stock, MakeStockScene);
OPS(LooseBench, engine, MakeEngineScene);
OPS(RetireBench, stock, MakeStockScene);
OPS(RetireBench, engine, MakeEngineScene);

#if defined(CUBEDIG_HAVE_BOX2D)
constexpr Box2dSetting kBox2dSettings[] = {{2, 1, 1}, {4, 2, 1}, {8, 3, 1}, {2, 1, 8}, {4, 2, 8}, {8, 3, 8}};

std::unique_ptr<Scene> MakeBox2d(int loose, int setting) {
  return MakeBox2dScene(loose, kBox2dSettings[setting]);
}

void Box2dStepBench(benchmark::State& state) {
  const int setting = static_cast<int>(state.range(1));
  StepBench(state, nullptr, MakeBox2d(static_cast<int>(state.range(0)), setting));
}
BENCHMARK(Box2dStepBench)
    ->Name("StepBench/box2d")
    ->ArgsProduct({{200, 1000, 2000, 3000}, {0, 1, 2, 3, 4, 5}})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace physicsbench

BENCHMARK_MAIN();
