/*
 * Paints small flag images in code and keeps them as one shared list. A Painter maps a point of
 * the flag to a colour; the helpers build plain patterns, and Star and Chevron wrap another
 * Painter and fall through to it outside their own shape. Draw samples a Painter once per inner
 * pixel and frames the result with a dark rim. Flags runs all of this on its first call and
 * afterwards returns the same list.
 */
#include "game/duel/DuelFlags.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Texture.h"

namespace cubedig::DuelFlags {

namespace {

using engine::Color;
using Painter = std::function<Color(float u, float v)>;  // u, v in 0..1, v up

Color C(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// Needs at least one colour, since size() - 1 would wrap round on an empty list. Horizontal bands
// use 1 - v so that the first colour lies on top. With three colours, t = 0.5 gives 1.5, hence
// index 1, the middle band; the min keeps t = 1 on the last band.
Painter Bands(std::vector<Color> colours, bool vertical) {
  return [colours, vertical](float u, float v) {
    const float t = vertical ? u : 1.0f - v;
    const size_t i = std::min(colours.size() - 1, static_cast<size_t>(t * static_cast<float>(colours.size())));
    return colours[i];
  };
}

Painter Cross(Color field, Color bar, float cx) {
  return [=](float u, float v) {
    // The two limits differ because u and v span different lengths: 0.2 of 64 pixels is about 13,
    // and so is 0.14 of 96, which makes both bars look equally thick.
    const bool onBar = std::fabs(v - 0.5f) < 0.1f || std::fabs(u - cx) < 0.07f;
    return onBar ? bar : field;
  };
}

Painter Disc(Color field, Color disc, float cx, float r) {
  return [=](float u, float v) {
    // 1.5 is the flag's 96:64 aspect, so the shape stays round and r counts in flag heights: 0.28
    // is about 18 pixels.
    const float dx = (u - cx) * 1.5f, dy = v - 0.5f;
    return dx * dx + dy * dy < r * r ? disc : field;
  };
}

Painter Diagonal(Color a, Color b, Color band) {
  return [=](float u, float v) {
    // The band runs from the bottom left to the top right corner, with a above it and b below.
    const float d = v - u;
    if (std::fabs(d) < 0.12f) return band;
    return d > 0 ? a : b;
  };
}

Painter Star(Painter under, Color star, float cx, float cy, float r) {
  return [=](float u, float v) {
    const float dx = (u - cx) * 1.5f, dy = v - cy;
    const float rad = std::sqrt(dx * dx + dy * dy);
    const float a = std::atan2(dy, dx);
    // Five points: the edge radius swings between the tips and the notches.
    const float edge = r * (0.55f + 0.45f * std::cos(5.0f * (a - 1.5708f)));
    return rad < edge ? star : under(u, v);
  };
}

Painter Chevron(Painter under, Color wedge) {
  // The wedge's tip reaches u = 0.45 at half height and shrinks to nothing at the top and bottom;
  // at v = 0.25 it ends at 0.225.
  return [=](float u, float v) { return u < 0.45f * (1.0f - std::fabs(v - 0.5f) * 2.0f) ? wedge : under(u, v); };
}

std::shared_ptr<engine::Sprite> Draw(const std::string& name, const Painter& paint) {
  auto tex = std::make_shared<engine::Texture>(kWidth, kHeight);
  tex->SetName("Flag " + name);
  const Color rim(0.1f, 0.1f, 0.12f, 1.0f);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool edge = x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2;
      // The half pixel samples each pixel at its centre, so u and v stay strictly between 0 and 1.
      const float u = (static_cast<float>(x) + 0.5f) / kWidth, v = (static_cast<float>(y) + 0.5f) / kHeight;
      tex->SetPixel(x, y, edge ? rim : paint(u, v));
    }
  tex->Apply();
  return engine::Sprite::FromTexture(tex, "Flag " + name);
}

}  // namespace

const std::vector<std::shared_ptr<engine::Sprite>>& Flags() {
  // Entries elsewhere refer to a flag by its index, and the leaderboard file stores that index, so
  // reordering this list would change the flags of saved players. New flags are best added at the
  // end.
  static const std::vector<std::shared_ptr<engine::Sprite>> flags = [] {
    const Color red = C(206, 40, 48), white = C(245, 245, 240), blue = C(28, 60, 150), green = C(20, 140, 70),
                yellow = C(252, 204, 30), black = C(24, 24, 28), orange = C(240, 128, 20), sky = C(90, 170, 230),
                teal = C(0, 128, 128), purple = C(110, 50, 150);
    std::vector<std::shared_ptr<engine::Sprite>> out;
    out.push_back(Draw("Ember", Bands({red, white, teal}, true)));
    out.push_back(Draw("Meadow", Bands({green, yellow, orange}, true)));
    out.push_back(Draw("Dawn", Bands({black, orange, white}, false)));
    out.push_back(Draw("Tide", Bands({white, sky, purple}, false)));
    out.push_back(Draw("Fjord", Cross(green, yellow, 0.36f)));
    out.push_back(Draw("Frost", Cross(purple, white, 0.36f)));
    out.push_back(Draw("Sunrise", Disc(sky, orange, 0.5f, 0.28f)));
    out.push_back(Draw("Lagoon", Disc(teal, yellow, 0.45f, 0.3f)));
    out.push_back(Draw("Harbour", Diagonal(green, blue, yellow)));
    // Two equal bands give a plain field for the star to sit on.
    out.push_back(Draw("Canyon", Star(Bands({red, red}, false), yellow, 0.5f, 0.5f, 0.3f)));
    out.push_back(Draw("Summit", Chevron(Bands({yellow, sky}, false), purple)));
    out.push_back(Draw("Orchard", Bands({sky, white, sky}, false)));
    out.push_back(Draw("Reef", Star(Bands({teal, white, teal}, true), yellow, 0.5f, 0.5f, 0.22f)));
    out.push_back(Draw("Dusk", Bands({purple, yellow}, false)));
    out.push_back(Draw("Savanna", Chevron(Bands({orange, white, teal}, false), black)));
    out.push_back(Draw("Glacier", Star(Bands({blue, blue}, false), white, 0.28f, 0.68f, 0.2f)));
    return out;
  }();
  return flags;
}

}  // namespace cubedig::DuelFlags
