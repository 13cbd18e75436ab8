#pragma once
// What the interface kit hands the renderer each frame: screen-space
// triangles in pixels (origin top-left, y down), grouped into commands by
// texture and clip rectangle, drawn in order over the 3D scene.

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

struct UiVertex {
  float x, y;    // pixels, top-left origin
  float u, v;    // texture coordinates, v = 0 at the texture's top row
  uint8_t r, g, b, a;
};

struct UiClipRect {
  int x = 0, y = 0, w = 0, h = 0;  // pixels, top-left origin
};

struct UiDrawCommand {
  const Texture* texture = nullptr;  // null draws untextured (white) quads
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clip = false;
  UiClipRect clipRect;
  // Glyph atlases store coverage in alpha only; colour comes from vertices.
  bool alphaOnly = false;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace engine
