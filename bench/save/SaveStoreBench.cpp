// One key read and one key write of the save store, as a frame pays them.
// Run: <build>/bench/save/cubedig_save_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <stdlib.h>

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

}  // namespace

BENCHMARK_MAIN();
