#pragma once
// What the autoplay bot is asked to do and how well it plays.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
struct LaunchOptions;
}

namespace cubedig::bot {

struct BotConfig {
  // Stop after this many finished levels, runs, or seconds of game time;
  // whichever comes first. None of them: play until the game quits.
  std::optional<int> levels;
  std::optional<int> runs;
  std::optional<double> seconds;
  // Duels to play, entered from the menu between runs once they are open;
  // none: the bot keeps to the main game.
  std::optional<int> duels;
  // Chance that a shot of the fuel mini-game is aimed to hit; the rest are
  // aimed to miss, so that both outcomes of the offer get played.
  double hitRate = 0.8;
  uint64_t seed = 1;
  double fps = 60.0;
  bool paced = false;
  std::string jsonPath;
  // Runs on one level without finishing it after which the bot takes a
  // prestige that buys at least a machine (a player stuck on a level whose
  // prices the money of a run no longer covers). CUBEDIG_BOT_PRESTIGE_AFTER
  // sets it (a large number: never).
  int prestigeAfterRuns = 5;
  // A line per decision on stderr, for tuning the bot.
  bool trace = false;
};

// The launch options (--hit-rate wins over CUBEDIG_BOT_HIT_RATE, 0..1),
// CUBEDIG_BOT_PRESTIGE_AFTER (runs) and
// CUBEDIG_BOT_TRACE=1 from the environment. False with a reason when a
// value is unusable.
bool ConfigFromLaunch(const engine::LaunchOptions& options, BotConfig& out, std::string& error);

}  // namespace cubedig::bot
