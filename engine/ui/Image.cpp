/*
 * Turns an image into textured quads or a fan in local space. Populate settles the drawn
 * rectangle, then the texture coordinates for its lower left and upper right corners, and then
 * branches: sliced images go to a nine-part grid, radial fills to a fan, and the rest end in one
 * quad. A linear fill cuts position and texture coordinates by the same fraction, so it crops the
 * picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {

void Image::SetFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0.0f : Mathf::Clamp01(f); }

void Image::SetNativeSize() {
  if (!sprite_) return;
  rectTransform().SetSizeDelta({sprite_->width, sprite_->height});
}

void Image::Populate(UiMeshBuilder& b) {
  UiRect r = rectTransform().rect();
  float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
  if (preserveAspect && sprite_ && sprite_->height > 0 && r.height > 0) {
    float want = sprite_->aspect(), have = r.width / r.height;
    // A 200x100 rectangle with a square sprite has 2 against 1, so the width drops to 100 around
    // the centre; a rectangle that is too tall loses height instead.
    if (have > want) {
      float w = r.height * want;
      x0 = r.center().x - w * 0.5f;
      x1 = x0 + w;
    } else {
      float h = r.width / want;
      y0 = r.center().y - h * 0.5f;
      y1 = y0 + h;
    }
  }
  const Texture* tex = sprite_ ? sprite_->texture.get() : nullptr;
  bool alphaOnly = false;
  Vec2 uv0, uv1;  // uv at (x0, y0) and (x1, y1); v down from the top row
  if (tex && tex->width() > 0 && tex->height() > 0) {
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Sprite y counts up from the bottom: y 20 and height 30 in a texture 100 high give v 0.8 at
    // the lower edge and 0.5 at the upper.
    uv0 = {sprite_->x / tw, 1.0f - sprite_->y / th};
    uv1 = {(sprite_->x + sprite_->width) / tw, 1.0f - (sprite_->y + sprite_->height) / th};
  } else {
    // No sprite: a plain colour, drawn through the glyph atlas' solid texel
    // so it batches with text.
    tex = b.atlas().Page(0);
    alphaOnly = true;
    // Both corners share one point, so later cuts to the coordinates leave them on the solid
    // texel.
    uv0 = uv1 = {b.atlas().solidU(), b.atlas().solidV()};
  }
  Color c = DrawColor();

  if (type == ImageType::Sliced && !alphaOnly && sprite_->border != Vec4(0.0f)) {
    Sliced(b, r, c, tex);
    return;
  }
  if (type == ImageType::Filled) {
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
      Radial(b, x0, y0, x1, y1, uv0, uv1, c, tex, alphaOnly);
      return;
    }
    float f = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
      // Origin 1 keeps the right edge and moves the left one: at 0.25 a span of 0 to 100 becomes
      // 75 to 100.
      if (fillOrigin == 1) {
        float nx = x1 - (x1 - x0) * f;
        uv0.x = uv1.x - (uv1.x - uv0.x) * f;
        x0 = nx;
      } else {
        x1 = x0 + (x1 - x0) * f;
        uv1.x = uv0.x + (uv1.x - uv0.x) * f;
      }
    } else {
      if (fillOrigin == 1) {
        float ny = y1 - (y1 - y0) * f;
        uv0.y = uv1.y - (uv1.y - uv0.y) * f;
        y0 = ny;
      } else {
        y1 = y0 + (y1 - y0) * f;
        uv1.y = uv0.y + (uv1.y - uv0.y) * f;
      }
    }
  }
  const Vec2 p[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  const Vec2 uv[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
  b.Quad(p, uv, c, tex, alphaOnly);
}

void Image::Sliced(UiMeshBuilder& b, const UiRect& r, Color c, const Texture* tex) {
  const Sprite& s = *sprite_;
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  // Borders shrink together when the rectangle is smaller than they are.
  float l = s.border.x, bo = s.border.y, rt = s.border.z, tp = s.border.w;
  // Borders of 20 and 20 in a width of 30 scale by 0.75 to 15 each, leaving a middle column of no
  // width, which the loop skips.
  float kx = l + rt > r.width && l + rt > 0 ? r.width / (l + rt) : 1.0f;
  float ky = bo + tp > r.height && bo + tp > 0 ? r.height / (bo + tp) : 1.0f;
  const float xs[4] = {r.xMin(), r.xMin() + l * kx, r.xMax() - rt * kx, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bo * ky, r.yMax() - tp * ky, r.yMax()};
  const float us[4] = {s.x / tw, (s.x + l) / tw, (s.x + s.width - rt) / tw, (s.x + s.width) / tw};
  // v runs down from the top row; sprite y runs up from the bottom.
  const float vs[4] = {1.0f - s.y / th, 1.0f - (s.y + bo) / th, 1.0f - (s.y + s.height - tp) / th,
                       1.0f - (s.y + s.height) / th};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const Vec2 p[4] = {{xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
      const Vec2 uv[4] = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
      b.Quad(p, uv, c, tex, false);
    }
}

// Builds a fan around the centre whose rim follows the rectangle's edge. Without the corner
// points, rim points on two different sides would be joined by a straight line that cuts the
// corner off.
void Image::Radial(UiMeshBuilder& b, float x0, float y0, float x1, float y1, Vec2 uv0, Vec2 uv1, Color c,
                   const Texture* tex, bool alphaOnly) {
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
  if (hw <= 0 || hh <= 0) return;
  // Degrees counterclockwise from the right: origin 0 starts at the bottom, 1 at the right, 2 at
  // the top, 3 at the left.
  static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const float sweep = fillAmount_ * 360.0f;
  // Boundary points at the sweep's ends and at every corner inside it.
  std::vector<float> angles{0.0f};
  const float cornerAngles[4] = {std::atan2(hh, hw) * Mathf::Rad2Deg, 180.0f - std::atan2(hh, hw) * Mathf::Rad2Deg,
                                 180.0f + std::atan2(hh, hw) * Mathf::Rad2Deg,
                                 360.0f - std::atan2(hh, hw) * Mathf::Rad2Deg};
  for (float ca : cornerAngles) {
    // Angle from the start in the fill direction; adding 720 keeps the value positive for fmod.
    // From the top, clockwise, the 45 degree corner of a square gives 45.
    float rel = std::fmod((ca - start) * dir + 720.0f, 360.0f);
    if (rel > 0.0f && rel < sweep) angles.push_back(rel);
  }
  angles.push_back(sweep);
  std::sort(angles.begin(), angles.end());
  std::vector<Vec2> pos{{cx, cy}}, uv;
  for (float rel : angles) {
    float a = (start + dir * rel) * Mathf::Deg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    // Distance along the ray to the nearer side; a direction almost parallel to a side gets 1e9
    // for it, so the other side wins.
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    pos.push_back({cx + dx * t, cy + dy * t});
  }
  for (const Vec2& p : pos) {
    float fx = (p.x - x0) / (x1 - x0), fy = (p.y - y0) / (y1 - y0);
    uv.push_back({uv0.x + (uv1.x - uv0.x) * fx, uv0.y + (uv1.y - uv0.y) * fy});
  }
  b.Fan(pos.data(), uv.data(), static_cast<int>(pos.size()), c, tex, alphaOnly);
}

}  // namespace engine
