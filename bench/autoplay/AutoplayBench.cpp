// Whole-level simulation: the game binary plays level 1 headless with the
// autoplay bot, from a fresh save to the finish screen, at 60 frames per
// second of game time. Reported: game seconds simulated per wall-clock
// second (the game runs on one thread) and the process's peak memory.
//
// The game runs as its own process, exactly as a player or CI starts it, so
// the figures include boot, content loading and every system of the app.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  bool ok = false;
  std::string error;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  double peakRssMb = 0.0;
};

Outcome PlayLevels(int levels) {
  Outcome o;
  const fs::path dir = fs::temp_directory_path() / ("cubedig-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const std::string json = (dir / "summary.json").string();
  const std::string data = (dir / "data").string();
  const std::string count = std::to_string(levels);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The game's own output would break the benchmark's table.
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execl(CUBEDIG_GAME_BINARY, CUBEDIG_GAME_BINARY, "--headless", "--autoplay", "--levels", count.c_str(), "--seed",
            "1", "--seconds", "3600", "--data-dir", data.c_str(), "--json", json.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) {
    o.error = "cannot start " CUBEDIG_GAME_BINARY;
    return o;
  }
  o.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  o.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    o.error = "the game did not finish the level (exit status " + std::to_string(status) + ")";
    fs::remove_all(dir);
    return o;
  }
  std::ifstream in(json);
  const auto summary = nlohmann::json::parse(in, nullptr, false);
  fs::remove_all(dir);
  if (summary.is_discarded() || !summary.contains("gameSeconds")) {
    o.error = "no summary from the game";
    return o;
  }
  o.gameSeconds = summary["gameSeconds"].get<double>();
  o.ok = true;
  return o;
}

void BM_WholeLevelAutoplay(benchmark::State& state) {
  Outcome last;
  for (auto _ : state) {
    last = PlayLevels(1);
    if (!last.ok) {
      state.SkipWithError(last.error.c_str());
      return;
    }
    state.SetIterationTime(last.wallSeconds);
  }
  state.counters["game_s"] = last.gameSeconds;
  state.counters["sim_x_realtime"] = last.gameSeconds / last.wallSeconds;
  state.counters["peak_rss_MB"] = last.peakRssMb;
}
BENCHMARK(BM_WholeLevelAutoplay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
