// Whole-level simulation: the game binary plays headless with the autoplay
// bot at 60 frames per second of game time. Reported: game seconds simulated
// per wall-clock second (the game runs on one thread) and the process's peak
// memory.
//
// BM_WholeLevelAutoplay plays level 1 from a fresh save to the finish
// screen. BM_LargestPictureAutoplay plays the picture of the main list with
// the most cubes (asked of the game itself, so a redrawn picture is
// measured as it is now), with every upgrade stage and the most tanks,
// multipliers and discounts bought, until it is finished: the heaviest
// scene a player reaches.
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
#include <vector>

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

struct Picture {
  int index = -1;
  std::string name;
  int cubes = 0;
};

fs::path WorkDir() {
  const fs::path dir = fs::temp_directory_path() / ("cubedig-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  return dir;
}

// Runs the game with these arguments (after the binary's name), its output
// in `out`; the exit status and the child's peak memory come back.
bool RunGame(const std::vector<std::string>& args, const fs::path& out, int& status, rusage& usage,
             const char* prestigeAfter = nullptr) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The game's own output would break the benchmark's table.
    std::freopen(out.c_str(), "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    if (prestigeAfter) ::setenv("CUBEDIG_BOT_PRESTIGE_AFTER", prestigeAfter, 1);
    std::vector<char*> argv{const_cast<char*>(CUBEDIG_GAME_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(CUBEDIG_GAME_BINARY, argv.data());
    std::_Exit(127);
  }
  status = 0;
  return pid > 0 && ::wait4(pid, &status, 0, &usage) == pid;
}

Outcome Autoplay(const fs::path& dir, std::vector<std::string> args, const char* prestigeAfter = nullptr) {
  Outcome o;
  const std::string json = (dir / "summary.json").string();
  args.insert(args.end(), {"--headless", "--autoplay", "--data-dir", (dir / "data").string(), "--json", json});
  int status = 0;
  rusage usage{};
  const auto start = std::chrono::steady_clock::now();
  if (!RunGame(args, "/dev/null", status, usage, prestigeAfter)) {
    o.error = "cannot start " CUBEDIG_GAME_BINARY;
    return o;
  }
  o.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  o.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    o.error = "the game did not finish the level (exit status " + std::to_string(status) + ")";
    return o;
  }
  std::ifstream in(json);
  const auto summary = nlohmann::json::parse(in, nullptr, false);
  if (summary.is_discarded() || !summary.contains("gameSeconds")) {
    o.error = "no summary from the game";
    return o;
  }
  if (summary.value("levelsFinished", 0) < 1) {
    o.error = "the bot did not finish the picture";
    return o;
  }
  o.gameSeconds = summary["gameSeconds"].get<double>();
  o.ok = true;
  return o;
}

// Runs a scenario in the game; its stdout lines come back.
bool RunScript(const fs::path& dir, const std::string& script, std::vector<std::string>& lines, std::string& error) {
  const fs::path file = dir / "seed.scn", out = dir / "seed.out";
  std::ofstream(file) << script;
  int status = 0;
  rusage usage{};
  if (!RunGame({"--headless", "--seed", "1", "--data-dir", (dir / "data").string(), "--script", file.string()}, out,
               status, usage) ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "the game could not run a seeding scenario (exit status " + std::to_string(status) + ")";
    return false;
  }
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return true;
}

nlohmann::json ReadJson(const std::string& relative) {
  std::ifstream in(std::string(CUBEDIG_SOURCE_DIR) + "/content/" + relative);
  return nlohmann::json::parse(in, nullptr, false);
}

std::string OnPicture(int index) {
  return "set-key FIRST_RUN_KEY int 1\nset-key Level int " + std::to_string(index) +
         "\nset-key LastLevelIndex int " + std::to_string(index - 1) + "\n";
}

// Loads every picture of the main list once and keeps the one the game
// builds with the most cubes.
Picture LargestPicture(std::string& error) {
  Picture best;
  const auto presets = ReadJson("levels/presets.json");
  if (presets.is_discarded() || !presets.contains("main")) {
    error = "cannot read content/levels/presets.json";
    return best;
  }
  const auto& main = presets["main"];
  std::string script;
  for (size_t i = 0; i < main.size(); ++i)
    script += OnPicture(static_cast<int>(i)) + "scene GamePlay\nwait 0.2\ndump state\nscene MainMenu\n";
  const fs::path dir = WorkDir();
  std::vector<std::string> lines;
  if (!RunScript(dir, script, lines, error)) return best;
  fs::remove_all(dir);
  for (const std::string& line : lines) {
    const auto state = nlohmann::json::parse(line, nullptr, false);
    if (state.is_discarded() || !state.is_object() || state.value("scene", "") != "GamePlay") continue;
    if (!state["maxCount"].is_number() || !state["level"].is_number()) continue;
    const int cubes = state["maxCount"].get<int>(), index = state["level"].get<int>();
    if (cubes > best.cubes && index >= 0 && index < static_cast<int>(main.size()))
      best = {index, main[static_cast<size_t>(index)].value("name", ""), cubes};
  }
  if (best.index < 0) error = "the game reported no picture's cube count";
  return best;
}

// Every upgrade stage and the most tanks, multipliers and discounts.
std::string MaxedKeys(std::string& error) {
  const auto prices = ReadJson("shop/prices.json");
  const auto items = ReadJson("items/items.json");
  if (prices.is_discarded() || items.is_discarded() || !items.contains("items")) {
    error = "cannot read content/shop/prices.json or content/items/items.json";
    return {};
  }
  std::string keys;
  for (const char* upgrade : {"Long", "Oil", "Power", "Size"})
    keys += std::string("set-key ") + upgrade + " int " + std::to_string(prices.value(upgrade, nlohmann::json::array()).size()) + "\n";
  for (const auto& item : items["items"]) {
    const std::string id = item.value("ID", "");
    if (id == "TANK" || id == "MULTIPLIER" || id == "DISCOUNT")
      keys += "set-key Unlocked_" + id + " int " + std::to_string(item.value("Max", 0)) + "\n";
  }
  return keys;
}

void Report(benchmark::State& state, const Outcome& last) {
  state.counters["game_s"] = last.gameSeconds;
  state.counters["sim_x_realtime"] = last.gameSeconds / last.wallSeconds;
  state.counters["peak_rss_MB"] = last.peakRssMb;
}

void BM_WholeLevelAutoplay(benchmark::State& state) {
  Outcome last;
  for (auto _ : state) {
    const fs::path dir = WorkDir();
    last = Autoplay(dir, {"--levels", "1", "--seed", "1", "--seconds", "3600"});
    fs::remove_all(dir);
    if (!last.ok) {
      state.SkipWithError(last.error.c_str());
      return;
    }
    state.SetIterationTime(last.wallSeconds);
  }
  Report(state, last);
}
BENCHMARK(BM_WholeLevelAutoplay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_LargestPictureAutoplay(benchmark::State& state) {
  std::string error;
  const Picture picture = LargestPicture(error);
  const std::string keys = error.empty() ? MaxedKeys(error) : std::string();
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  Outcome last;
  for (auto _ : state) {
    const fs::path dir = WorkDir();
    std::vector<std::string> ignored;
    if (!RunScript(dir, OnPicture(picture.index) + keys + "wait 0.1\n", ignored, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    // A prestige would take the bot off the picture.
    last = Autoplay(dir, {"--levels", "1", "--runs", "3", "--seed", "2", "--seconds", "6000"}, "1000");
    fs::remove_all(dir);
    if (!last.ok) {
      state.SkipWithError((last.error + " (" + picture.name + ")").c_str());
      return;
    }
    state.SetIterationTime(last.wallSeconds);
  }
  Report(state, last);
  state.counters["cubes"] = picture.cubes;
  state.SetLabel(picture.name);
}
BENCHMARK(BM_LargestPictureAutoplay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
