/*
 * Checks how command-line arguments become LaunchOptions. Each test passes arguments to
 * ParseLaunchOptions and looks at the result: on success the options, otherwise the exit code and
 * the message, where 0 goes with a help request and 2 with a rejected command line. The parser
 * also looks at the file system, since a script path must name a real file, so some tests create a
 * small file or a FIFO in the temporary directory first.
 */
#include "engine/platform/LaunchOptions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

using Args = std::vector<std::string>;

TEST(LaunchOptionsTest, NoArgumentsRunWindowedWithDefaults) {
  LaunchParseResult r = ParseLaunchOptions(Args{});
  ASSERT_TRUE(r.ShouldRun()) << r.message;
  const LaunchOptions& o = r.options;
  EXPECT_FALSE(o.headless);
  EXPECT_TRUE(o.dataDir.empty());
  // An absent seed or duration is an empty optional, so the caller can tell it from a value that
  // was given.
  EXPECT_FALSE(o.seed);
  EXPECT_TRUE(o.screenshotPath.empty());
  EXPECT_FALSE(o.seconds);
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 720);
  EXPECT_FALSE(o.fullscreen);
  EXPECT_FALSE(o.windowGiven);
  EXPECT_DOUBLE_EQ(o.fps, 60.0);
  EXPECT_TRUE(o.settings.empty());
}

TEST(LaunchOptionsTest, AnyWindowFlagMeansTheCommandLineChoseTheWindow) {
  // Without one, the player's saved display settings decide the window.
  const std::pair<Args, bool> cases[] = {
      {{"--width", "800"}, false}, {{"--height", "600"}, false}, {{"--fullscreen"}, true},
      {{"--windowed"}, false},     {{"--seed", "3"}, false},
  };
  for (const auto& [args, fullscreen] : cases) {
    LaunchParseResult r = ParseLaunchOptions(args);
    ASSERT_TRUE(r.ShouldRun()) << args[0] << ": " << r.message;
    // Among these cases only --seed leaves the window unchosen. --windowed shows why windowGiven
    // is needed: fullscreen is false there just as it is by default.
    EXPECT_EQ(r.options.windowGiven, args[0] != "--seed") << args[0];
    EXPECT_EQ(r.options.fullscreen, fullscreen) << args[0];
  }
  // The two flags contradict each other, so the parser refuses them instead of letting the last
  // one win.
  EXPECT_EQ(ParseLaunchOptions(Args{"--windowed", "--fullscreen"}).exitCode, 2);
}

// A real, small scenario file for the options that check theirs.
std::string ScriptFile() {
  // The lambda runs on the first call only, and later calls reuse the path. The temporary stream
  // closes at the end of its statement, so the text is on disk before the path is handed out.
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "cubedig-launch-options.scn").string();
    std::ofstream(p) << "wait 1\n";
    return p;
  }();
  return path;
}

TEST(LaunchOptionsTest, EveryOptionReachesItsField) {
  // The script path has to exist, because parsing checks it; the data directory and the output
  // files are just stored as text here.
  LaunchParseResult r = ParseLaunchOptions(Args{
      "--headless", "--data-dir", "/tmp/saves", "--seed", "42", "--screenshot", "shot.png",
      "--screenshot-frame", "30", "--seconds", "3.5", "--width", "1920", "--height", "1080",
      "--fullscreen", "--fps", "30", "--set", "CityBuilderConfig.IsEnabled=true", "--set",
      "Transition.IsEnabled=false", "--autoplay", "--script", ScriptFile(), "--levels", "3", "--runs", "5",
      "--json", "out.json", "--log"});
  ASSERT_TRUE(r.ShouldRun()) << r.message;
  const LaunchOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/saves");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.screenshotPath, "shot.png");
  EXPECT_EQ(o.screenshotFrame, 30);
  // Giving the time as a frame leaves the seconds empty, so at most one of the two is set.
  EXPECT_FALSE(o.screenshotSeconds);
  EXPECT_EQ(o.seconds, 3.5);
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1080);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_DOUBLE_EQ(o.fps, 30.0);
  using KV = std::pair<std::string, std::string>;
  // Repeated --set options add up and keep their order. The value stays text, so "true" is not
  // turned into a bool here.
  EXPECT_EQ(o.settings, (std::vector<KV>{{"CityBuilderConfig.IsEnabled", "true"}, {"Transition.IsEnabled", "false"}}));
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.scriptPath, ScriptFile());
  EXPECT_EQ(o.levels, 3);
  EXPECT_EQ(o.runs, 5);
  EXPECT_EQ(o.jsonPath, "out.json");
  EXPECT_TRUE(o.log);
}

TEST(LaunchOptionsTest, ScreenshotTimeAsFrameOrSeconds) {
  // --screenshot-at takes a bare number as a frame and a number ending in s as seconds: "12" is
  // frame 12 and "2.5s" is 2.5 seconds. Frame 0 is a real choice, different from no frame, and
  // --name=value means the same as two separate arguments.
  struct Case {
    Args args;
    std::optional<int64_t> frame;
    std::optional<double> seconds;
  } cases[] = {
      {{"--screenshot", "a.png", "--screenshot-at", "12"}, 12, std::nullopt},
      {{"--screenshot", "a.png", "--screenshot-at", "2.5s"}, std::nullopt, 2.5},
      {{"--screenshot", "a.png", "--screenshot-seconds", "1.25"}, std::nullopt, 1.25},
      {{"--screenshot=a.png", "--screenshot-frame=0"}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    LaunchParseResult r = ParseLaunchOptions(c.args);
    ASSERT_TRUE(r.ShouldRun()) << c.args[2] << ": " << r.message;
    EXPECT_EQ(r.options.screenshotFrame, c.frame) << c.args[2];
    EXPECT_EQ(r.options.screenshotSeconds, c.seconds) << c.args[2];
  }
}

TEST(LaunchOptionsTest, BadCommandLinesExitWithTwoAndUsage) {
  // The seed cases surround the unsigned 64-bit range: -1 is below it, 99999999999999999999 is
  // above its maximum of 18446744073709551615, and a leading plus is refused too. Of the script
  // paths, /dev/zero exists and can be read but has no end, and /tmp is a directory, so checking
  // for existence would not be enough.
  const Args cases[] = {
      {"--no-such-option"},
      {"--headless", "stray-positional"},
      {"--seed", "many"},
      {"--seed"},
      {"--width", "0"},
      {"--seconds", "-1"},
      {"--fps", "0"},
      {"--set", "NoEquals"},
      {"--set", "=value"},
      {"--screenshot", "a.png", "--screenshot-at", "soon"},
      {"--screenshot", "a.png", "--screenshot-at", "-3"},
      {"--screenshot-frame", "5"},  // a time without a file
      {"--levels", "0"},
      // Numbers that are not finite would never end a run.
      {"--fps", "nan"},
      {"--seconds", "nan"},
      {"--seconds", "inf"},
      {"--hit-rate", "nan"},
      {"--screenshot", "a.png", "--screenshot-seconds", "nan"},
      {"--seed", "-1"},
      {"--seed", "99999999999999999999"},
      {"--seed", ""},
      {"--seed", "+3"},
      // Empty paths would quietly mean the default.
      {"--data-dir", ""},
      {"--script", ""},
      {"--screenshot", ""},
      {"--json", ""},
      // A scenario must be a regular, readable file.
      {"--script", "/nonexistent/s.scn"},
      {"--script", "/dev/zero"},
      {"--script", "/tmp"},
  };
  for (const Args& args : cases) {
    LaunchParseResult r = ParseLaunchOptions(args);
    // Some cases hold a single argument, so the second is printed only when there is one.
    EXPECT_EQ(r.exitCode, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(r.ShouldRun()) << args[0];
    EXPECT_NE(r.message.find("Usage:"), std::string::npos) << args[0] << ":\n" << r.message;
  }
}

TEST(LaunchOptionsTest, AScriptOnAFifoIsRefusedWithoutBlocking) {
  const std::string fifo = (std::filesystem::temp_directory_path() / "cubedig-launch-fifo").string();
  ::unlink(fifo.c_str());
  // mkfifo fails if the name already exists, hence the unlink before it, which removes what an
  // interrupted run may have left.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
  // here. The parser has to refuse it without such an open, or this call would hang.
  LaunchParseResult r = ParseLaunchOptions(Args{"--script", fifo});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.message.find("not a regular file"), std::string::npos) << r.message;
  ::unlink(fifo.c_str());
}

TEST(LaunchOptionsTest, TheLargestSeedIsStillASeed) {
  // This is 2^64 - 1. Parsing through a signed 64-bit integer would overflow, and through a double
  // would lose the low digits.
  LaunchParseResult r = ParseLaunchOptions(Args{"--seed", "18446744073709551615"});
  ASSERT_TRUE(r.ShouldRun()) << r.message;
  EXPECT_EQ(r.options.seed, UINT64_MAX);
}

TEST(LaunchOptionsTest, HelpExitsWithZeroAndListsOptions) {
  LaunchParseResult r = ParseLaunchOptions(Args{"--help"});
  // Help is not an error, so it exits with 0, unlike the usage text that comes with a bad command
  // line.
  EXPECT_EQ(r.exitCode, 0);
  for (const char* opt : {"--headless", "--data-dir", "--seed", "--screenshot", "--seconds", "--set"})
    EXPECT_NE(r.message.find(opt), std::string::npos) << opt;
}

TEST(LaunchOptionsTest, ArgvFormSkipsTheProgramName) {
  const char* argv[] = {"cubedig", "--headless", "--seed", "7"};
  // The count of 4 includes the program name. Were it not skipped, "cubedig" would be refused as a
  // stray positional argument.
  LaunchParseResult r = ParseLaunchOptions(4, argv);
  ASSERT_TRUE(r.ShouldRun()) << r.message;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 7u);
}

}  // namespace
}  // namespace engine
