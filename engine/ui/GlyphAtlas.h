#pragma once
// Rasterised glyphs packed into alpha-only textures (coverage in alpha,
// white colour), filled on demand while draw lists are built. A full page
// opens another one. Page 0 also keeps a small opaque block so that plain
// coloured quads can share a batch with text.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class FontLibrary;
class Texture;

struct AtlasGlyph {
  int page = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v = 0 at the texture's top row
  int left = 0, top = 0;                 // bitmap offset from the pen, pixels, y up
  int width = 0, height = 0;             // pixels
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(const FontLibrary& fonts, int pageSize = 1024);
  ~GlyphAtlas();

  // Pixel sizes are clamped to 4..256.
  const AtlasGlyph& Get(int face, bool bold, uint32_t glyph, int pixelSize);
  const Texture* Page(int index) const { return pages_[static_cast<size_t>(index)].get(); }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // Texture coordinates of an opaque texel on page 0.
  float solidU() const { return solidU_; }
  float solidV() const { return solidV_; }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  void NewPage();
  bool Place(int w, int h, int& x, int& y);

  const FontLibrary& fonts_;
  int pageSize_;
  std::vector<std::unique_ptr<Texture>> pages_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  float solidU_ = 0, solidV_ = 0;
};

}  // namespace engine
