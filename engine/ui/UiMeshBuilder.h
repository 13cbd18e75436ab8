#pragma once
// Appends an element's quads to the frame's draw list: local interface
// coordinates in, top-left-origin pixels out, merged into the previous
// command whenever texture, clip and blending agree.

#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class GlyphAtlas;
class Texture;

class UiMeshBuilder {
 public:
  UiMeshBuilder(UiDrawList& list, GlyphAtlas& atlas) : list_(list), atlas_(atlas) {}

  void Begin(const Mat4& localToWorld, float alpha, bool clip, const UiClipRect& clipRect, int screenHeight);
  // Corners bottom-left, top-left, top-right, bottom-right; uv per corner
  // with v = 0 at the texture's top row.
  void Quad(const Vec2 pos[4], const Vec2 uv[4], Color color, const Texture* texture, bool alphaOnly);
  void Quad(const Vec2 pos[4], const Vec2 uv[4], const Color colors[4], const Texture* texture, bool alphaOnly);
  // A polygon fan around pos[0] (radial fills).
  void Fan(const Vec2* pos, const Vec2* uv, int count, Color color, const Texture* texture, bool alphaOnly);
  // An untextured rectangle, batched with text through the atlas' solid texel.
  void Solid(float x0, float y0, float x1, float y1, Color color);

  GlyphAtlas& atlas() { return atlas_; }
  // Pixels per local unit along x (for choosing glyph raster sizes).
  float pixelsPerUnit() const { return ppu_; }

 private:
  UiDrawCommand& CommandFor(const Texture* texture, bool alphaOnly);
  struct Rgba {
    uint8_t r, g, b, a;
  };
  Rgba Bytes(Color c) const;
  UiVertex Vertex(Vec2 p, Vec2 uv, Rgba c) const;

  UiDrawList& list_;
  GlyphAtlas& atlas_;
  Mat4 m_{1.0f};
  float alpha_ = 1.0f;
  bool clip_ = false;
  UiClipRect clipRect_;
  float screenH_ = 0.0f;
  float ppu_ = 1.0f;
};

}  // namespace engine
