#pragma once
// Builds the engine for a launch (window or headless), registers the game's
// scenes, boots into the first one and runs the frame loop until the game
// quits, the requested game time has passed, or a screenshot was taken.

#include "engine/platform/LaunchOptions.h"

namespace cubedig {

// Returns the process exit code: 0 on a normal end, 1 when the game cannot
// start (no window, unreadable content, unusable data directory).
int RunApplication(const engine::LaunchOptions& options);

}  // namespace cubedig
