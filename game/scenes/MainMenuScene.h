#pragma once
// The title scene "MainMenu": a turning wall of cubes over a meadow, the
// game's name, and the play / settings / store / quit menu with its
// settings panel and loading bar.

namespace engine {
class Engine;
}

namespace cubedig {

// Registers "MainMenu" under the next build index and returns it.
int RegisterMainMenuScene(engine::Engine& engine);

}  // namespace cubedig
