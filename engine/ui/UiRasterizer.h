#pragma once
// Draws a UiDrawList into memory, the way the renderer would: textured
// triangles, vertex colours, alpha-only glyph textures, clip rectangles,
// source-over blending. Headless screenshots of the interface and the
// interface tests use it; it is not meant to be fast.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine {

struct UiImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
  UiImage(int w, int h, Color fill);
  Color At(int x, int y) const;
  // Writes a PNG; false on failure.
  bool SavePng(const std::string& path) const;
};

void RasterizeDrawList(const UiDrawList& list, UiImage& target);

}  // namespace engine
