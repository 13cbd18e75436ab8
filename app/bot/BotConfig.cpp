/*
 * Builds the bot's settings from the parsed launch options, then from three environment variables.
 * The options are copied and their counts checked before the environment is read. The first
 * unusable value puts a reason in error and returns false, leaving out partly filled.
 */
#include "app/bot/BotConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/platform/LaunchOptions.h"

namespace cubedig::bot {

bool ConfigFromLaunch(const engine::LaunchOptions& o, BotConfig& out, std::string& error) {
  out.levels = o.levels;
  out.runs = o.runs;
  out.duels = o.duels;
  out.seconds = o.seconds;
  out.fps = o.fps;
  out.paced = !o.headless;
  out.jsonPath = o.jsonPath;
  // Without --seed the game is not repeatable anyway; the bot need not be.
  out.seed = o.seed ? *o.seed : std::random_device{}();
  if (out.levels && *out.levels < 1) return error = "--levels wants at least 1", false;
  if (out.runs && *out.runs < 1) return error = "--runs wants at least 1", false;
  if (out.duels && *out.duels < 1) return error = "--duels wants at least 1", false;
  if (const char* rate = std::getenv("CUBEDIG_BOT_HIT_RATE"); rate && *rate) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(rate, &end);
    // *end catches trailing text such as "0.5x"; isfinite is needed for "nan", which would slip
    // past both range comparisons.
    if (errno || *end || !std::isfinite(v) || v < 0.0 || v > 1.0)
      return error = std::string("CUBEDIG_BOT_HIT_RATE wants a number from 0 to 1, not \"") + rate + "\"", false;
    out.hitRate = v;
  }
  // Applied after the variable so the option wins, though a malformed variable has already failed
  // the call.
  if (o.hitRate) out.hitRate = *o.hitRate;
  if (const char* after = std::getenv("CUBEDIG_BOT_PRESTIGE_AFTER"); after && *after) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(after, &end, 10);
    // The upper bound also keeps the cast to int lossless.
    if (errno || *end || v < 0 || v > 1000000)
      return error = std::string("CUBEDIG_BOT_PRESTIGE_AFTER wants a number of runs from 0, not \"") + after + "\"", false;
    out.prestigeAfterRuns = static_cast<int>(v);
  }
  // Unset leaves trace as it was; empty or "0" turns it off, and other text turns it on.
  if (const char* trace = std::getenv("CUBEDIG_BOT_TRACE")) out.trace = *trace && std::string(trace) != "0";
  return true;
}

}  // namespace cubedig::bot
