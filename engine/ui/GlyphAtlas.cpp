/*
 * Rasterises glyphs with FreeType the first time they are asked for and keeps them in a map, so a
 * repeat request is a lookup. Get builds the key, renders the bitmap, has Place reserve room on
 * the newest page and copies the coverage in. Place fills shelves from left to right and top to
 * bottom and opens a page when the next glyph no longer fits below; earlier pages are not
 * revisited.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

GlyphAtlas::GlyphAtlas(const FontLibrary& fonts, int pageSize) : fonts_(fonts), pageSize_(pageSize) {
  NewPage();
  int x = 0, y = 0;
  Place(4, 4, x, y);
  auto& px = pages_[0]->MutablePixels();
  for (int yy = y; yy < y + 4; ++yy)
    for (int xx = x; xx < x + 4; ++xx) {
      size_t i = (static_cast<size_t>(pageSize_ - 1 - yy) * static_cast<size_t>(pageSize_) + static_cast<size_t>(xx)) * 4;
      px[i + 3] = 255;
    }
  // The middle of the 4x4 block: bilinear filtering there reads only opaque texels.
  solidU_ = (static_cast<float>(x) + 2.0f) / static_cast<float>(pageSize_);
  solidV_ = (static_cast<float>(y) + 2.0f) / static_cast<float>(pageSize_);
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::NewPage() {
  auto t = std::make_unique<Texture>(pageSize_, pageSize_, Color(1, 1, 1, 0));
  t->SetName("glyph atlas " + std::to_string(pages_.size()));
  t->filter = TextureFilter::Bilinear;
  pages_.push_back(std::move(t));
  shelfX_ = shelfY_ = shelfH_ = 0;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  // The spare texel keeps bilinear sampling from picking up a neighbouring glyph.
  const int pad = 1;
  if (w + pad > pageSize_ || h + pad > pageSize_) return false;
  if (shelfX_ + w + pad > pageSize_) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h + pad > pageSize_) {
    NewPage();
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + pad;
  shelfH_ = std::max(shelfH_, h + pad);
  return true;
}

const AtlasGlyph& GlyphAtlas::Get(int face, bool bold, uint32_t glyph, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  // The fields must not overlap: the bold flag takes bit 0, the face bits 1 to 11, the size (at
  // most 256) bits 12 to 20, and the glyph bit 24 and up.
  uint64_t key = (static_cast<uint64_t>(glyph) << 24) | (static_cast<uint64_t>(pixelSize) << 12) |
                 (static_cast<uint64_t>(face & 0x7FF) << 1) | (bold ? 1u : 0u);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  AtlasGlyph g;
  const FontFace& ff = fonts_.Face(face, bold);
  FT_Face ft = ff.ft();
  if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
      FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0) {
    FT_GlyphSlot slot = ft->glyph;
    // The strength is in 1/64 pixel: at size 48 it is 128, or two pixels.
    if (ff.syntheticBold() && slot->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixelSize * 64 / 24));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = slot->bitmap;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      int x = 0, y = 0;
      if (g.width > 0 && g.height > 0 && Place(g.width, g.height, x, y)) {
        // Read after Place, which may just have added a page.
        g.page = static_cast<int>(pages_.size()) - 1;
        auto& px = pages_.back()->MutablePixels();
        for (int r = 0; r < g.height; ++r) {
          const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
          size_t row = static_cast<size_t>(pageSize_ - 1 - (y + r)) * static_cast<size_t>(pageSize_);
          for (int c = 0; c < g.width; ++c) px[(row + static_cast<size_t>(x + c)) * 4 + 3] = src[c];
        }
        const float s = 1.0f / static_cast<float>(pageSize_);
        g.u0 = static_cast<float>(x) * s;
        g.v0 = static_cast<float>(y) * s;
        g.u1 = static_cast<float>(x + g.width) * s;
        g.v1 = static_cast<float>(y + g.height) * s;
      } else {
        g.width = g.height = 0;
      }
    }
  }
  // Failed and blank glyphs are stored too, with zero size, so they are not rendered again. Map
  // elements stay put when the table grows, so the returned reference remains valid.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
