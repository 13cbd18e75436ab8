/*
 * Computes its sprites and the belt texture pixel by pixel, without image files. Each picture
 * function passes a colour formula to Paint, and Disc turns distances into soft-edged alpha. The
 * results are kept in function-local statics, so the painting happens on the first call and later
 * callers share the same object; changing a returned sprite or belt material changes it for all of
 * them.
 */
#include "game/excavator/FuelSellArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace cubedig::FuelSellArt {

namespace {

using engine::Color;


// Paints a square picture from a per-pixel function of the centre-relative
// position in [-1, 1].
template <class Fn>
std::shared_ptr<engine::Sprite> Paint(int size, const char* name, Fn fn) {
  auto t = std::make_shared<engine::Texture>(size, size, Color::Clear());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Adding 0.5 samples the pixel's centre and keeps the picture symmetric: at size 64 the
      // first pixel gives -0.984 and the last 0.984.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      t->SetPixel(x, y, fn(u, v));
    }
  t->SetName(name);
  // Apply comes after the last SetPixel, so the finished picture is what gets used.
  t->Apply();
  return engine::Sprite::FromTexture(t, name);
}

// Coverage of a disc of radius r at distance d, one pixel of soft edge.
float Disc(float d, float r, float px) { return std::clamp((r - d) / px + 0.5f, 0.0f, 1.0f); }

}  // namespace

// In a range of width 2, one of 64 pixels measures 2/64. The edge has faded out by about 0.956,
// just inside the outermost pixel centres.
std::shared_ptr<engine::Sprite> Dot() {
  static auto s = Paint(64, "Dot", [](float u, float v) {
    return Color(1, 1, 1, Disc(std::hypot(u, v), 0.94f, 2.0f / 64.0f));
  });
  return s;
}

std::shared_ptr<engine::Sprite> RingedDot() {
  static auto s = Paint(64, "Scored dot", [](float u, float v) {
    const float d = std::hypot(u, v);
    const float a = Disc(d, 0.94f, 2.0f / 64.0f);
    const float inner = Disc(d, 0.62f, 2.0f / 64.0f);
    // Both colours carry the same alpha, so the blend changes only brightness: white inside 0.62,
    // grey from there to the rim.
    return Color::LerpUnclamped(Color(0.75f, 0.75f, 0.75f, a), Color(1, 1, 1, a), inner);
  });
  return s;
}

std::shared_ptr<engine::Sprite> CoinIcon() {
  static auto s = Paint(64, "Coin", [](float u, float v) {
    const float d = std::hypot(u, v);
    const float a = Disc(d, 0.95f, 2.0f / 64.0f);
    const Color rim(0.80f, 0.52f, 0.06f, a), face(1.0f, 0.80f, 0.18f, a), shine(1.0f, 0.93f, 0.55f, a);
    Color c = Color::LerpUnclamped(rim, face, Disc(d, 0.78f, 2.0f / 64.0f));
    // A raised bar across the face and a highlight on the upper left.
    if (std::fabs(u) < 0.12f && std::fabs(v) < 0.5f) c = Color::LerpUnclamped(c, rim, 0.8f);
    // The highlight is strongest, 0.6, at (-0.35, 0.35) and fades to nothing at a distance of
    // 0.375.
    return Color::LerpUnclamped(c, shine, std::clamp(0.6f - std::hypot(u + 0.35f, v - 0.35f) * 1.6f, 0.0f, 0.6f));
  });
  return s;
}

std::shared_ptr<engine::Sprite> RoundedBar() {
  static auto s = Paint(64, "Rounded bar", [](float u, float v) {
    const float r = 0.35f;
    // Measures how far the point lies beyond an inner square of half-width 0.65. Rounding the
    // corners by 0.35 takes 11.2 of the 32 pixels in each half, which fits inside the 16-pixel
    // border set below.
    const float qx = std::max(std::fabs(u) - (1.0f - r), 0.0f), qy = std::max(std::fabs(v) - (1.0f - r), 0.0f);
    return Color(1, 1, 1, Disc(std::hypot(qx, qy), r, 2.0f / 64.0f));
  });
  // The corners keep their size when the bar is drawn sliced.
  s->border = engine::Vec4(16.0f);
  return s;
}

std::shared_ptr<engine::Material> BeltRubber() {
  static std::shared_ptr<engine::Material> m = [] {
    auto t = std::make_shared<engine::Texture>(64, 16, Color::Clear());
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x) {
        // A ridge every 16 texels, lit on one side.
        const int phase = x % 16;
        // Texels 0 to 2 of each 16 are brightest, 3 and 4 dimmer, the rest plain. The width of 64
        // holds exactly four ridges, so their spacing carries on across the repeat.
        const float ridge = phase < 3 ? 0.16f : (phase < 5 ? 0.07f : 0.0f);
        const float grain = static_cast<float>((x * 7 + y * 13) % 5) * 0.006f;
        const float g = 0.10f + ridge + grain;
        t->SetPixel(x, y, Color(g, g, g * 1.05f + 0.01f, 1.0f));
      }
    t->wrap = engine::TextureWrap::Repeat;
    t->SetName("Belt rubber");
    t->Apply();
    auto mat = engine::Material::Lit(Color(1, 1, 1), "Belt rubber");
    mat->mainTexture = t;
    // Six repeats of four ridges put 24 ridges along u.
    mat->mainTextureScale = {6.0f, 1.0f};
    return mat;
  }();
  return m;
}

std::shared_ptr<engine::Material> Lit(engine::Color c, const char* name) { return engine::Material::Lit(c, name); }

}  // namespace cubedig::FuelSellArt
