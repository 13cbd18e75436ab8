#pragma once
// The game's --autoplay mode: a bot plays through the same input paths as a
// person until the requested levels, runs or game time are done.

namespace engine {
class Engine;
struct LaunchOptions;
}  // namespace engine

namespace cubedig {

// Takes over the frame loop after boot; returns the exit code (0 when the
// goal was reached, 1 when the game stopped or stalled before it).
int RunAutoplay(engine::Engine& engine, const engine::LaunchOptions& options);

}  // namespace cubedig
