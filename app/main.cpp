// cubedig: parses the command line and runs the game (see Application.h).

#include <cstdio>
#include <exception>

#include "app/Application.h"
#include "engine/platform/LaunchOptions.h"

int main(int argc, char** argv) {
  engine::LaunchParseResult parsed = engine::ParseLaunchOptions(argc, argv);
  if (!parsed.ShouldRun()) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    if (!parsed.message.empty() && parsed.message.back() != '\n') std::fputc('\n', parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  // A failure that reaches this far still ends with a message and exit 1,
  // not an abort.
  try {
    return cubedig::RunApplication(parsed.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cubedig: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "cubedig: stopped by an unexpected error\n");
  }
  return 1;
}
