#pragma once
// One run as the autoplay report shows it, and the report's formats.

#include <cstdint>
#include <string>
#include <vector>

namespace cubedig::bot {

struct RunRecord {
  int run = 0;
  // The level number the player sees (saved "Level" + 1).
  int level = 0;
  int cubes = 0;
  // The run's earnings before banking, and the saved money after it.
  int earned = 0;
  int money = 0;
  int prestige = 0;
  std::vector<std::string> upgrades;
  // Machines bought with prestige points before the run (item IDs).
  std::vector<std::string> machines;
  // Prestige points paid for them.
  int prestigeSpent = 0;
  // Prestige points taken before the run (the level, money and upgrades
  // were given up for them).
  int prestigeTaken = 0;
  // Fuel mini-games won during the run (each one refilled the tank).
  int refills = 0;
  // "finished", "out-of-fuel" or "stopped".
  std::string ended;
  double gameSeconds = 0.0;
};

// run=3 level=1 cubes=412 earned=236 money=512 upgrades=Long+Power machines=none refills=1 ended=out-of-fuel
// A run after a prestige also says prestiged=N before ended=.
std::string FormatRunLine(const RunRecord& r);

struct Summary {
  uint64_t seed = 0;
  double hitRate = 0.0;
  int levelsFinished = 0;
  // The level the player is on at the end, numbered as the player sees it
  // (saved "Level" + 1), like the run lines' level.
  int finalLevel = 0;
  int finalMoney = 0;
  int finalPrestige = 0;
  // Visits to the city between levels (when the city is on).
  int cityVisits = 0;
  double gameSeconds = 0.0;
  // Wall-clock figures: they vary from machine to machine and stay out of
  // the per-run lines.
  double wallSeconds = 0.0;
  long peakRssKb = 0;
  std::string stopReason;
  std::vector<RunRecord> runs;
};

std::string SummaryJson(const Summary& s);
// The last line on stdout: the same for the same seed and data directory.
std::string SummaryLine(const Summary& s);

}  // namespace cubedig::bot
