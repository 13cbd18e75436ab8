/*
 * Turns text into textured quads in stages, caching the costly ones. Markup is parsed and shaped
 * into shaped_, layout() arranges that for the current rectangle into layout_, and Populate emits
 * a quad per visible glyph or inline sprite. Setters that affect shaping drop both caches through
 * Invalidate, while those that affect only size or arrangement clear layoutValid_ and keep the
 * shaped text.
 */
#include "engine/ui/Label.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {

void Label::Invalidate() {
  shaped_.reset();
  layoutValid_ = false;
}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}
void Label::SetFontSize(float s) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (s == fontSize_ || !(s > 0.0f)) return;
  fontSize_ = s;
  layoutValid_ = false;
}
void Label::SetBold(bool b) {
  if (b == bold_) return;
  bold_ = b;
  Invalidate();
}
void Label::SetAlignment(TextAlignment a) {
  alignment_ = a;
  layoutValid_ = false;
}
void Label::SetWordWrapping(bool w) {
  wrap_ = w;
  layoutValid_ = false;
}
void Label::SetAutoSize(bool on, float minSize, float maxSize) {
  autoSize_ = on;
  // Swapped bounds are put in order, so 40 and 20 give the range 20 to 40, and the lower bound is
  // kept at 1 or more.
  autoMin_ = std::max(1.0f, std::min(minSize, maxSize));
  autoMax_ = std::max(minSize, maxSize);
  layoutValid_ = false;
}
void Label::SetRightToLeft(bool rtl) {
  if (rtl == rtl_) return;
  rtl_ = rtl;
  Invalidate();
}
void Label::SetRichText(bool on) {
  if (on == rich_) return;
  rich_ = on;
  Invalidate();
}
void Label::SetLineSpacing(float s) {
  lineSpacing_ = s;
  layoutValid_ = false;
}
void Label::SetFont(std::shared_ptr<const Font> font) {
  if (font == font_) return;
  // Checked before anything is stored, so a label keeps its old font when this throws. The face
  // number is later used with the shared library.
  if (font && font->library() != &FontLibrary::Shared())
    throw std::invalid_argument("Label::SetFont: font \"" + font->name() +
                                "\" belongs to another font library than the shared one labels draw with");
  font_ = std::move(font);
  Invalidate();
}
void Label::SetSpriteSheet(std::shared_ptr<SpriteSheet> s) {
  sprites_ = std::move(s);
  Invalidate();
}

const ShapedText& Label::shaped() const {
  // Shaping waits until it is needed. Font size is not an input here, so auto-sizing can try many
  // sizes on one shaped result.
  if (!shaped_)
    shaped_ = std::make_unique<ShapedText>(
        ShapeText(ParseRichText(text_, rich_, bold_), rtl_, FontLibrary::Shared(), sprites_.get(),
                  font_ ? font_->face() : -1));
  return *shaped_;
}

TextLayoutParams Label::Params(float size) const {
  TextLayoutParams p;
  p.fontSize = size;
  p.nominalSize = fontSize_;
  UiRect r = rectTransform().rect();
  p.boxWidth = r.width;
  p.boxHeight = r.height;
  if (wrap_) p.wrapWidth = r.width;
  p.lineSpacing = lineSpacing_;
  p.lineFace = font_ ? font_->face() : -1;
  // The alignments are listed row by row, three to a row: BottomLeft is 6, giving column 0 and row
  // 2. Reordering the enum would break this.
  int a = static_cast<int>(alignment_);
  p.alignH = static_cast<TextAlignH>(a % 3);
  p.alignV = static_cast<TextAlignV>(a / 3);
  return p;
}

const TextLayout& Label::layout() {
  UiRect r = rectTransform().rect();
  // Only the rectangle's size is compared. Moving the label needs no new layout because Populate
  // adds the rectangle's position itself.
  if (layoutValid_ && shaped_ && r.width == layoutW_ && r.height == layoutH_) return layout_;
  const ShapedText& st = shaped();
  const FontLibrary& fonts = FontLibrary::Shared();
  float size = fontSize_;
  if (autoSize_) {
    // The largest size in [min, max] at which the text fits the box.
    auto fits = [&](float s) {
      TextLayout m = LayoutText(st, Params(s), fonts, true);
      return m.width <= r.width + 0.01f && m.height <= r.height + 0.01f;
    };
    float lo = autoMin_, hi = autoMax_;
    if (fits(hi)) {
      size = hi;
    } else {
      // Halves the range, keeping lo as the largest size known to fit. From 10 to 72 it stops
      // after eight steps, when the gap is about 0.24. If no tried size fits, the result is the
      // minimum.
      for (int i = 0; i < 10 && hi - lo > 0.25f; ++i) {
        float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
      }
      size = lo;
    }
  }
  layout_ = LayoutText(st, Params(size), fonts, false);
  usedSize_ = size;
  layoutW_ = r.width;
  layoutH_ = r.height;
  layoutValid_ = true;
  return layout_;
}

float Label::currentFontSize() {
  layout();
  return usedSize_;
}

float Label::preferredWidth() const {
  // Uses the set font size, not the auto-sized one, and lifts the wrap limit so the box's current
  // width does not restrict the answer.
  TextLayoutParams p = Params(fontSize_);
  p.wrapWidth = std::numeric_limits<float>::infinity();
  return LayoutText(shaped(), p, FontLibrary::Shared(), true).width;
}

float Label::preferredHeight() const {
  return LayoutText(shaped(), Params(fontSize_), FontLibrary::Shared(), true).height;
}

void Label::Populate(UiMeshBuilder& b) {
  if (text_.empty()) return;
  const TextLayout& lay = layout();
  UiRect r = rectTransform().rect();
  const float left = r.xMin(), top = r.yMax();
  const Color base = DrawColor();
  const Color t = tint();
  GlyphAtlas& atlas = b.atlas();
  const float ppu = b.pixelsPerUnit();
  for (const PlacedGlyph& g : lay.glyphs) {
    Color c = base;
    // A colour from the markup is multiplied by the tint, but its alpha by the base colour's
    // alpha, so the label's fading reaches coloured glyphs too.
    if (g.hasColor) c = {g.color.r * t.r, g.color.g * t.g, g.color.b * t.b, g.color.a * base.a};
    const float gx = left + g.x, gy = top - g.y;  // baseline point, y up
    if (g.sprite >= 0) {
      const Sprite* sp = sprites_ ? sprites_->Get(g.sprite) : nullptr;
      if (!sp || !sp->texture) continue;
      const Texture* tex = sp->texture.get();
      float tw = static_cast<float>(std::max(1, tex->width())), th = static_cast<float>(std::max(1, tex->height()));
      // Inline sprites start a fifth of the glyph size below the baseline.
      float y0 = gy - 0.2f * g.size, y1 = y0 + g.spriteHeight;
      const Vec2 p[4] = {{gx, y0}, {gx, y1}, {gx + g.spriteWidth, y1}, {gx + g.spriteWidth, y0}};
      float u0 = sp->x / tw, u1 = (sp->x + sp->width) / tw;
      // Texture v falls as the sprite's y grows: y 0 and height 32 in a texture 128 high give vb 1
      // and vt 0.75.
      float vb = 1.0f - sp->y / th, vt = 1.0f - (sp->y + sp->height) / th;
      const Vec2 uv[4] = {{u0, vb}, {u0, vt}, {u1, vt}, {u1, vb}};
      Color sc = g.hasColor ? c : Color(t.r, t.g, t.b, base.a);
      b.Quad(p, uv, sc, tex, false);
      continue;
    }
    int px = static_cast<int>(std::lround(g.size * ppu));
    if (px < 1) continue;
    const AtlasGlyph& ag = atlas.Get(g.face, g.bold, g.glyph, px);
    if (ag.width == 0) continue;
    // Converts bitmap pixels back to layout units, with the pixel size held to 4 to 256. A glyph
    // of 400 pixels at one pixel per unit gets a factor of 400 / 256, about 1.56, so its bitmap is
    // stretched.
    const float k = g.size / static_cast<float>(std::clamp(px, 4, 256));
    float x0 = gx + static_cast<float>(ag.left) * k, y1 = gy + static_cast<float>(ag.top) * k;
    float x1 = x0 + static_cast<float>(ag.width) * k, y0 = y1 - static_cast<float>(ag.height) * k;
    // Slanted by a fifth of the height above (or below) the baseline.
    const float s0 = g.italic ? (y0 - gy) * 0.2f : 0.0f, s1 = g.italic ? (y1 - gy) * 0.2f : 0.0f;
    const Vec2 p[4] = {{x0 + s0, y0}, {x0 + s1, y1}, {x1 + s1, y1}, {x1 + s0, y0}};
    const Vec2 uv[4] = {{ag.u0, ag.v1}, {ag.u0, ag.v0}, {ag.u1, ag.v0}, {ag.u1, ag.v1}};
    b.Quad(p, uv, c, atlas.Page(ag.page), true);
  }
}

}  // namespace engine
