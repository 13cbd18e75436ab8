// cubedig: boots the runtime, registers the scenes and runs the frame loop
// until the game quits (or, with --seconds, for that much game time).

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  CLI::App cli{"cubedig - dig pictures out of walls of cubes"};
  bool headless = false;
  double seconds = 0.0;
  uint64_t seed = 1;
  float fps = 60.0f;
  cli.add_flag("--headless", headless, "Run without a window (tests, bots, CI)");
  cli.add_option("--seconds", seconds, "Stop after this much game time");
  cli.add_option("--seed", seed, "Seed of the random generator");
  cli.add_option("--fps", fps, "Frame rate of headless runs")->check(CLI::PositiveNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }

  engine::Engine engine(seed);
  engine.RegisterScene("Boot", [](engine::Scene&) {});
  engine.LoadSceneImmediate("Boot");

  const float frame = 1.0f / fps;
  auto last = std::chrono::steady_clock::now();
  while (!engine.quitRequested()) {
    if (headless) {
      engine.Tick(frame);
    } else {
      auto now = std::chrono::steady_clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      engine.Tick(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (seconds > 0.0 && engine.time().UnscaledTime() >= seconds) break;
  }
  engine.Shutdown();
  return 0;
}
