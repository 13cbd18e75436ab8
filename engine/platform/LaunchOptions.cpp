/*
 * Turns the command line into a LaunchOptions, or into an exit code and a message. The options are
 * declared first, some bound straight to the result and others to locals, then CLI11 parses, and
 * then come the checks it does not make itself. Locals are copied over only when their option was
 * given, so the defaults in LaunchOptions survive otherwise. A bad command line gives exit code 2
 * with the reason and the help text; a request for help gives 0.
 */
#include "engine/platform/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// "12" is frame 12; "2.5s" is 2.5 seconds of game time.
bool ParseScreenshotWhen(const std::string& text, LaunchOptions& o, std::string& error) {
  // On failure only error is set, and o keeps its values. The form of the text alone decides which
  // of the two fields is filled.
  if (text.empty()) {
    error = "--screenshot-at needs a frame number or seconds such as 2.5s";
    return false;
  }
  try {
    size_t used = 0;
    if (text.back() == 's') {
      double s = std::stod(text.substr(0, text.size() - 1), &used);
      // The count of characters used catches trailing rubbish that stod would ignore: "2.5s" uses
      // all 3 before the s, while "2.5xs" uses 3 of 4 and is refused. Writing the test as !(s >=
      // 0.0) also refuses NaN.
      if (used != text.size() - 1 || !(s >= 0.0) || !std::isfinite(s)) throw std::invalid_argument(text);
      o.screenshotSeconds = s;
    } else {
      long long f = std::stoll(text, &used);
      // "12.5" stops at the point with 2 of 4 characters used, so a fraction without the s is
      // refused instead of becoming frame 12.
      if (used != text.size() || f < 0) throw std::invalid_argument(text);
      o.screenshotFrame = f;
    }
  } catch (const std::exception&) {
    error = "--screenshot-at: '" + text + "' is neither a frame number nor seconds such as 2.5s";
    return false;
  }
  return true;
}

// A whole number from 0 to 2^64 - 1, digits only.
bool ParseSeed(const std::string& text, uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // Digits alone can still be too large: 18446744073709551616 is one past the top, and from_chars
  // reports it as out of range.
  const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// Scenario files are a few kilobytes; anything far larger is not one.
constexpr off_t kMaxScriptBytes = 4 << 20;

// Returns the reason the script cannot be used, or an empty string when it passes.
std::string CheckScript(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "--script " + path + ": cannot open it";
  // A directory or a pipe can exist under the name too, and its size says nothing about what
  // reading it would give.
  if (!S_ISREG(st.st_mode)) return "--script " + path + ": not a regular file";
  if (st.st_size > kMaxScriptBytes) return "--script " + path + ": too large for a scenario";
  if (::access(path.c_str(), R_OK) != 0) return "--script " + path + ": not readable";
  return {};
}

}  // namespace

LaunchParseResult ParseLaunchOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Skips the program name. A null entry becomes an empty argument, since a std::string must not
  // be built from null.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return ParseLaunchOptions(args);
}

LaunchParseResult ParseLaunchOptions(const std::vector<std::string>& args) {
  LaunchParseResult result;
  LaunchOptions& o = result.options;

  CLI::App app{"cubedig: dig pixel-art walls of cubes with an excavator arm", "cubedig"};
  // Has to come before the options are added, because each takes these defaults when it is
  // created. It makes the help text show the default values.
  app.option_defaults()->always_capture_default();

  app.add_flag("--headless", o.headless, "Run without a window or sound device");
  app.add_option("--data-dir", o.dataDir, "Keep saves and settings in DIR instead of the user's data directory")
      ->type_name("DIR");
  // Taken as text so that ParseSeed alone decides what counts as a seed.
  std::string seedText;
  auto* seedOpt = app.add_option("--seed", seedText, "Seed every random choice")->type_name("N");
  app.add_option("--screenshot", o.screenshotPath, "Write a PNG of one frame to FILE, then quit")
      ->type_name("FILE");
  // A value of 0 could be frame 0 or an option left out; shotFrameOpt tells the two apart after
  // parsing.
  int64_t shotFrame = 0;
  auto* shotFrameOpt = app.add_option("--screenshot-frame", shotFrame, "Frame to capture")
                           ->type_name("N")
                           ->check(CLI::NonNegativeNumber);
  double shotSeconds = 0;
  auto* shotSecondsOpt = app.add_option("--screenshot-seconds", shotSeconds, "Game time at which to capture")
                             ->type_name("S")
                             ->check(CLI::NonNegativeNumber);
  std::string shotAt;
  auto* shotAtOpt = app.add_option("--screenshot-at", shotAt, "Frame number N or game time such as 2.5s")
                        ->type_name("WHEN");
  double seconds = 0;
  auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of game time")
                         ->type_name("S")
                         ->check(CLI::PositiveNumber);
  auto* widthOpt = app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 16384));
  auto* heightOpt = app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 16384));
  auto* fullscreenOpt = app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  bool windowed = false;
  auto* windowedOpt = app.add_flag("--windowed", windowed, "Start in a window")->excludes(fullscreenOpt);
  app.add_option("--fps", o.fps, "Frames per second of headless runs")->check(CLI::Range(1.0, 1000.0));

  std::vector<std::string> sets;
  // An option bound to a vector would otherwise go on taking the arguments after it. With one
  // value per --set and take_all, repeats add up in the order given.
  app.add_option("--set", sets, "Override a configuration field, e.g. CityBuilderConfig.IsEnabled=true (repeatable)")
      ->type_name("K=V")
      ->allow_extra_args(false)
      ->take_all();
  app.add_flag("--autoplay", o.autoplay, "Let the bot play");
  app.add_option("--script", o.scriptPath, "Run the scenario in FILE")->type_name("FILE");
  app.add_option("--picture", o.picturePath, "Play the picture in FILE (PNG) as the next level")->type_name("FILE");
  int levels = 0, runs = 0, duels = 0;
  auto* levelsOpt = app.add_option("--levels", levels, "Stop the bot after N levels")->type_name("N")->check(CLI::PositiveNumber);
  auto* runsOpt = app.add_option("--runs", runs, "Stop the bot after N runs")->type_name("N")->check(CLI::PositiveNumber);
  auto* duelsOpt = app.add_option("--duels", duels, "Let the bot play N duels, then stop")->type_name("N")->check(CLI::PositiveNumber);
  app.add_option("--json", o.jsonPath, "Write the bot's summary as JSON to FILE")->type_name("FILE");
  double hitRate = 0.0;
  auto* hitRateOpt = app.add_option("--hit-rate", hitRate, "Share of the bot's fuel mini-game shots aimed to hit (0 to 1)")
                         ->type_name("P")
                         ->check(CLI::Range(0.0, 1.0));
  app.add_flag("--log", o.log, "Echo the game's log to stderr");
  app.add_flag("--debug", o.debug, "Show the debug overlay (F1 shows and hides it)");
  auto* recordOpt = app.add_option("--record", o.recordPath, "Record the session's input to FILE for --replay")->type_name("FILE");
  auto* replayOpt = app.add_option("--replay", o.replayPath, "Play back a session recorded with --record")->type_name("FILE");
  // One session cannot be both recorded and played back, so giving both is a parse error.
  replayOpt->excludes(recordOpt);

  // CLI11 parses a reversed vector (it pops from the back).
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it has to be caught first, or asking for help would
    // end with exit code 2.
    result.exitCode = 0;
    result.message = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    result.message = std::string("cubedig: ") + e.what() + "\n\n" + app.help();
    return result;
  }

  auto fail = [&](const std::string& why) {
    result.exitCode = 2;
    result.message = "cubedig: " + why + "\n\n" + app.help();
    return result;
  };
  // CLI11's range checks let NaN through (every comparison with it is
  // false), and a NaN frame rate or run length never ends the run.
  struct Number {
    const char* name;
    // Options left out are skipped. --fps is bound straight to o, so its value is checked whether
    // given or not.
    bool given;
    double value;
  };
  for (const Number& n : {Number{"--fps", true, o.fps}, Number{"--seconds", bool(*secondsOpt), seconds},
                          Number{"--screenshot-seconds", bool(*shotSecondsOpt), shotSeconds},
                          Number{"--hit-rate", bool(*hitRateOpt), hitRate}})
    if (n.given && !std::isfinite(n.value)) return fail(std::string(n.name) + " needs a finite number");
  // A path given empty would silently mean "the default" or the current
  // directory.
  struct Path {
    const char* name;
    // Converts to true when the option was on the command line, which separates an empty path from
    // one left out.
    const CLI::Option* option;
    const std::string& value;
  };
  // get_option throws for a name it does not know, so these names must match the ones declared
  // above.
  for (const Path& p : {Path{"--data-dir", app.get_option("--data-dir"), o.dataDir},
                        Path{"--script", app.get_option("--script"), o.scriptPath},
                        Path{"--screenshot", app.get_option("--screenshot"), o.screenshotPath},
                        Path{"--json", app.get_option("--json"), o.jsonPath}})
    if (*p.option && p.value.empty()) return fail(std::string(p.name) + " needs a path, got an empty one");
  // An empty path was refused above if given, so here it can only mean that no script was asked
  // for.
  if (!o.scriptPath.empty())
    if (std::string why = CheckScript(o.scriptPath); !why.empty()) return fail(why);

  std::string error;
  if (*seedOpt) {
    uint64_t seed = 0;
    if (!ParseSeed(seedText, seed))
      return fail("--seed needs a whole number from 0 to 18446744073709551615, got '" + seedText + "'");
    o.seed = seed;
  }
  if (*shotFrameOpt) o.screenshotFrame = shotFrame;
  if (*shotSecondsOpt) o.screenshotSeconds = shotSeconds;
  // Runs after the two assignments above, so its value wins for the field it sets:
  // --screenshot-frame 5 with --screenshot-at 12 gives frame 12.
  if (*shotAtOpt && !ParseScreenshotWhen(shotAt, o, error)) {
    result.exitCode = 2;
    result.message = "cubedig: " + error + "\n\n" + app.help();
    return result;
  }
  if (*secondsOpt) o.seconds = seconds;
  // Records that a window option was given at all, even one that repeats the default value.
  o.windowGiven = *widthOpt || *heightOpt || *fullscreenOpt || *windowedOpt;
  if (*levelsOpt) o.levels = levels;
  if (*hitRateOpt) o.hitRate = hitRate;
  if (*runsOpt) o.runs = runs;
  if (*duelsOpt) o.duels = duels;
  for (const std::string& kv : sets) {
    // Splits at the first equals sign, so "A.B=x=y" gives the key "A.B" and the value "x=y". "K="
    // is accepted with an empty value, while "K" and "=v" are refused.
    const size_t eq = kv.find('=');
    if (eq == std::string::npos || eq == 0) {
      result.exitCode = 2;
      result.message = "cubedig: --set expects K=V, got '" + kv + "'\n\n" + app.help();
      return result;
    }
    o.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
  }
  // Comes after --screenshot-at has been read, so that all three ways of giving a time are
  // covered. A --screenshot without a time passes.
  if ((o.screenshotFrame || o.screenshotSeconds) && o.screenshotPath.empty()) {
    result.exitCode = 2;
    result.message = "cubedig: a screenshot time needs --screenshot FILE\n\n" + app.help();
    return result;
  }
  return result;
}

}  // namespace engine
