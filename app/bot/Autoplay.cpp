#include "app/bot/Autoplay.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/bot/Bot.h"
#include "app/bot/BotConfig.h"
#include "app/bot/RunRecord.h"
#include "app/script/FrameClock.h"
#include "engine/core/Engine.h"
#include "engine/platform/LaunchOptions.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"

namespace cubedig {
namespace {

// Game time without any sign of progress after which the bot gives up: a
// run lasts a minute or two, a menu a few seconds.
constexpr double kStallSeconds = 600.0;

long PeakRssKb() {
  rusage u{};
  return getrusage(RUSAGE_SELF, &u) == 0 ? u.ru_maxrss : 0;
}

// The resident size now, for the report every hundred runs: a peak would
// hide whether memory still grows once the first runs have warmed it up.
long CurrentRssKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

constexpr size_t kRssReportRuns = 100;

}  // namespace

int RunAutoplay(engine::Engine& engine, const engine::LaunchOptions& options) {
  bot::BotConfig config;
  if (std::string error; !bot::ConfigFromLaunch(options, config, error)) {
    std::fprintf(stderr, "cubedig: %s\n", error.c_str());
    return 2;
  }
  if (!config.levels && !config.runs && !config.seconds && !config.duels)
    std::fprintf(stderr, "autoplay: no --levels, --runs or --seconds given: playing until the game is closed\n");

  const auto wallStart = std::chrono::steady_clock::now();
  // Headless play runs far faster than the machine's clock: the calendar
  // runs on with the game's time instead, as it does for a person playing,
  // so that what waits for minutes (the chest key) comes in a bot's run.
  if (!config.paced) engine.wallClock().Set(engine.wallClock().Now());
  bot::Bot player(engine, config);
  script::FrameClock clock(engine, config.fps, config.paced);
  bot::Summary summary;
  summary.seed = config.seed;
  summary.hitRate = config.hitRate;
  int finished = 0;
  int exitCode = 0;

  auto report = [&] {
    for (bot::RunRecord& r : player.TakeRecords()) {
      std::printf("%s\n", bot::FormatRunLine(r).c_str());
      std::fflush(stdout);
      if (r.ended == "finished") ++finished;
      summary.runs.push_back(std::move(r));
      if (summary.runs.size() % kRssReportRuns == 0)
        std::fprintf(stderr, "autoplay: %zu runs, RSS %.1f MB\n", summary.runs.size(),
                     static_cast<double>(CurrentRssKb()) / 1024.0);
    }
  };

  for (;;) {
    player.Think();
    if (!clock.Step()) {
      summary.stopReason = "the game quit";
      player.StopRun();
      report();
      break;
    }
    report();
    if (player.failed()) {
      // A player would be stuck here: say which button and why, and stop.
      std::fprintf(stderr, "autoplay: stuck: %s\n", player.failure().c_str());
      summary.stopReason = "stuck";
      player.StopRun();
      report();
      exitCode = 1;
      break;
    }
    const double now = engine.time().UnscaledTimeAsDouble();
    if (config.levels && finished >= *config.levels) {
      summary.stopReason = std::to_string(finished) + " levels finished";
      break;
    }
    if (config.runs && static_cast<int>(summary.runs.size()) >= *config.runs) {
      summary.stopReason = std::to_string(summary.runs.size()) + " runs";
      break;
    }
    // The last duel counts once the bot is back in the main game.
    if (config.duels && !config.levels && !config.runs && player.duelsDone() >= *config.duels &&
        engine.activeScene().name() == "GamePlay") {
      summary.stopReason = std::to_string(player.duelsDone()) + " duels";
      break;
    }
    if (config.seconds && now >= *config.seconds) {
      summary.stopReason = "time limit";
      player.StopRun();
      report();
      break;
    }
    if (now - player.lastProgress() > kStallSeconds) {
      std::fprintf(stderr, "autoplay: no progress for %.0f s of game time (%s)\n", kStallSeconds, player.Status().c_str());
      summary.stopReason = "stalled";
      player.StopRun();
      report();
      exitCode = 1;
      break;
    }
  }

  summary.levelsFinished = finished;
  summary.cityVisits = player.cityVisits();
  summary.finalLevel = PlatformPrefs::GetInt("Level", 0) + 1;
  summary.finalMoney = Balances::WholeMoney();
  summary.finalPrestige = static_cast<int>(PlatformPrefs::GetFloat("PrestigePoints", 0.0f));
  summary.gameSeconds = engine.time().UnscaledTimeAsDouble();
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  summary.peakRssKb = PeakRssKb();
  std::printf("%s\n", bot::SummaryLine(summary).c_str());
  std::fflush(stdout);
  std::fprintf(stderr, "autoplay: %.1f s of game time in %.1f s (%.1fx real time), peak RSS %.1f MB\n", summary.gameSeconds,
               summary.wallSeconds, summary.wallSeconds > 0 ? summary.gameSeconds / summary.wallSeconds : 0.0,
               static_cast<double>(summary.peakRssKb) / 1024.0);
  if (!config.jsonPath.empty()) {
    std::ofstream out(config.jsonPath, std::ios::binary | std::ios::trunc);
    out << bot::SummaryJson(summary);
    if (!out) {
      std::fprintf(stderr, "cubedig: cannot write the autoplay summary to %s\n", config.jsonPath.c_str());
      if (exitCode == 0) exitCode = 1;
    }
  }
  return exitCode;
}

}  // namespace cubedig
