#pragma once
// Runs a scenario against a booted engine: each command in turn, time
// advancing only when a command asks for it. The first failed check or
// impossible command stops the run with a message naming its line.

#include <cstdio>
#include <string>

#include "app/script/FrameClock.h"
#include "app/script/ScriptCommand.h"
#include "app/script/VirtualPad.h"

namespace engine {
class Engine;
struct LaunchOptions;
}  // namespace engine

namespace cubedig {

// The game's --script mode, after boot: loads the file, runs it and
// returns the exit code (0 the end of the file, 1 a failed check or
// command, 2 a syntax error or an unreadable file).
int RunScenario(engine::Engine& engine, const engine::LaunchOptions& options);

namespace script {

struct RunnerOptions {
  double fps = 60.0;
  // Keep to the wall clock (windowed runs).
  bool paced = false;
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

class ScenarioRunner {
 public:
  ScenarioRunner(engine::Engine& engine, RunnerOptions options);
  // 0 when every command ran, 1 at the first failure.
  int Run(const Script& script);

  int64_t framesRun() const { return clock_.framesRun(); }

 private:
  enum class Step { Next, Failed, Quit };
  Step Execute(const Command& c);
  Step RunFrames(int64_t frames);
  Step Until(const Command& c);
  Step While(const Command& c);
  Step Pad(const Command& c);
  Step Fail(const Command& c, const std::string& message, const std::string& actual = {});

  engine::Engine& engine_;
  RunnerOptions options_;
  FrameClock clock_;
  VirtualPad pad_;
  std::string path_;
};

}  // namespace script
}  // namespace cubedig
