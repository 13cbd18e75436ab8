#pragma once
// The drawing screen "Drawing": a paper canvas seen from above by a camera
// that pans and zooms, the colour row and palettes on the left, the brush
// on the right, "Ready" and "No thanks" at the bottom, and the first
// visit's hint over everything.

namespace engine {
class Engine;
}

namespace cubedig {

// Registers "Drawing" under the next build index and returns it.
int RegisterDrawingScene(engine::Engine& engine);

}  // namespace cubedig
