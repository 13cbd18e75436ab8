#pragma once
// The title scene "MainMenu": a turning wall of cubes over a meadow, the
// game's name, and the play / settings / store / quit menu with its
// settings panel and loading bar.

namespace engine {
class Engine;
class Transform;
}

namespace cubedig {

class SettingsPanel;

// The settings panel (the pause menu of a run), hidden, under `root`.
SettingsPanel& BuildSettingsPanel(engine::Engine& engine, engine::Transform& root);

// Registers "MainMenu" under the next build index and returns it.
int RegisterMainMenuScene(engine::Engine& engine);

}  // namespace cubedig
