// One key read and one key write of the save store, as a frame pays them,
// and a step of several keys with its journal against the same keys
// written one by one.
// Run: <build>/bench/save/cubedig_save_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/foundation/SteamSaveable.h"

namespace {

struct Dir {
  Dir() {
    char tmpl[] = "/tmp/cubedig-bench-XXXXXX";
    path = ::mkdtemp(tmpl);
    cubedig::SteamSaveable::SetDataDirectory(path);
    cubedig::SteamSaveable::SetInt("Money", 123456);
    cubedig::SteamSaveable::SetString("Name", "Digger");
  }
  ~Dir() { std::filesystem::remove_all(path); }
  std::string path;
};

Dir& TheDir() {
  static Dir d;
  return d;
}

void BM_GetInt(benchmark::State& state) {
  TheDir();
  for (auto _ : state) benchmark::DoNotOptimize(cubedig::SteamSaveable::GetInt("Money", 0));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
  TheDir();
  for (auto _ : state) benchmark::DoNotOptimize(cubedig::SteamSaveable::GetString("Name", ""));
}
BENCHMARK(BM_GetString);

void BM_GetMissingKey(benchmark::State& state) {
  TheDir();
  for (auto _ : state) benchmark::DoNotOptimize(cubedig::SteamSaveable::GetInt("Absent", 0));
}
BENCHMARK(BM_GetMissingKey);

void BM_SetInt(benchmark::State& state) {
  TheDir();
  int v = 0;
  for (auto _ : state) cubedig::SteamSaveable::SetInt("Money", ++v);
}
BENCHMARK(BM_SetInt);

// A settled file: the read is served from memory after one stat.
void BM_GetIntSettled(benchmark::State& state) {
  TheDir();
  cubedig::SteamSaveable::SetInt("Settled", 7);
  ::usleep(120'000);
  for (auto _ : state) benchmark::DoNotOptimize(cubedig::SteamSaveable::GetInt("Settled", 0));
}
BENCHMARK(BM_GetIntSettled);

// A finished level writes about ten keys; a purchase three.
void BM_KeysOneByOne(benchmark::State& state) {
  TheDir();
  const int keys = static_cast<int>(state.range(0));
  int v = 0;
  for (auto _ : state) {
    ++v;
    for (int k = 0; k < keys; ++k) cubedig::SteamSaveable::SetInt("K" + std::to_string(k), v);
  }
}
BENCHMARK(BM_KeysOneByOne)->Arg(3)->Arg(10);

void BM_KeysAsOneStep(benchmark::State& state) {
  TheDir();
  const int keys = static_cast<int>(state.range(0));
  int v = 0;
  for (auto _ : state) {
    ++v;
    cubedig::SaveStep step;
    for (int k = 0; k < keys; ++k) cubedig::SteamSaveable::SetInt("K" + std::to_string(k), v);
  }
}
BENCHMARK(BM_KeysAsOneStep)->Arg(3)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
