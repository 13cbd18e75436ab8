#pragma once
// The command line of the game. ParseLaunchOptions never exits the process:
// it returns what to do, so that main() and the tests treat it alike.
//
//   exitCode -1  run the game with `options`
//   exitCode  0  --help was asked for; print `message` and stop
//   exitCode  2  the command line is wrong; `message` holds the reason and
//                the usage text, for stderr

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct LaunchOptions {
  bool headless = false;
  // Empty: the per-user data directory of the system.
  std::string dataDir;
  std::optional<uint64_t> seed;

  // Write a PNG of one frame, then quit: at a frame number or after an
  // amount of game time (the frame wins when both are given). Without
  // either, the frame is taken once the run stops (--seconds) or at frame 1.
  std::string screenshotPath;
  std::optional<int64_t> screenshotFrame;
  std::optional<double> screenshotSeconds;

  // Stop after this much game time; unset runs until the player quits.
  std::optional<double> seconds;

  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // --width, --height, --fullscreen or --windowed was given: the window the
  // command line asks for wins over the player's saved display settings.
  bool windowGiven = false;
  // Frame rate of headless runs (and the cap of windowed ones); 60 by default.
  double fps = 60.0;

  // Developer overrides "Type.Field=value", in the order given.
  std::vector<std::pair<std::string, std::string>> settings;
  bool autoplay = false;
  std::string scriptPath;
  // A picture of the player's to play as the next level.
  std::string picturePath;
  std::optional<int> levels;
  std::optional<int> runs;
  std::optional<int> duels;
  std::string jsonPath;
  // Share of the bot's fuel mini-game shots aimed to hit, 0..1.
  std::optional<double> hitRate;
  // Echo the game's log lines to stderr (they are quiet otherwise in
  // headless runs).
  bool log = false;
  // Show the debug overlay from the start (and offer it in release builds).
  bool debug = false;
  // Write the session's outside input to this file / play such a file back.
  std::string recordPath;
  std::string replayPath;
};

struct LaunchParseResult {
  LaunchOptions options;
  int exitCode = -1;
  std::string message;
  bool ShouldRun() const { return exitCode < 0; }
};

LaunchParseResult ParseLaunchOptions(int argc, const char* const* argv);
// For tests: argv without the program name.
LaunchParseResult ParseLaunchOptions(const std::vector<std::string>& args);

}  // namespace engine
