/*
 * Paints 128 by 128 pictures on the CPU from distance functions, where a shape returns how far a
 * point lies outside its edge and a negative value inside. A request builds a text key from the
 * look and goes through Cached; on a miss a fresh Painter is filled layer by layer and Done turns
 * its pixels into a sprite. For a head, the badge goes down first and then the function chosen by
 * HeadModel; the drone has no badge. Later shapes cover earlier ones, so the order of calls inside
 * a drawing function is its layering.
 */
#include "game/skins/SkinIcon.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/economy/ArtShapes.h"
#include "game/skins/SkinKit.h"

namespace cubedig {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kTau = 6.2831853f;

// Distances are in icon units; y up, 128 units wide.
using ArtShapes::Box;
using ArtShapes::Circle;
using ArtShapes::Over;
using ArtShapes::Polygon;
using ArtShapes::Segment;

// A disc whose rim carries `teeth` bumps of relative height `depth`.
float Toothed(Vec2 p, Vec2 c, float r, int teeth, float depth, float phase = 0.0f) {
  // Since atan2 jumps from +pi to -pi on the left side, `teeth` must be a whole number: the two
  // ends of the jump then differ by whole teeth and no seam shows.
  const float a = std::atan2(p.y - c.y, p.x - c.x) + phase;
  // Adding 100 keeps the value positive, because fmod keeps the sign of its input. With 10 teeth
  // the sum runs from about 95 to 105 and w is the position within one tooth, so a radius of 46
  // with depth 0.2 climbs from 36.8 to 46.
  const float w = std::fmod(a * static_cast<float>(teeth) / kTau + 100.0f, 1.0f);
  // Saw-shaped teeth: a slow rise and a sharp drop.
  return Circle(p, c, r * (1.0f - depth + depth * w));
}
Vec2 Polar(Vec2 c, float r, float degrees) {
  const float a = degrees * 0.017453293f;
  return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}

// A canvas for one picture. Nothing clears the buffer between shapes or in Done, so each icon
// needs its own Painter. Pixels are stored row by row at y * size + x, and Each and Done must
// agree on that.
class Painter {
 public:
  Painter() : px_(static_cast<size_t>(kSkinIconSize * kSkinIconSize), Color::Clear()) {}

  // Shapes are taken as they come (lambdas), not as std::function: a badge
  // is tens of shapes over every one of its pixels, for every skin at boot.
  template <class Shape>
  void Fill(const Shape& shape, Color c) {
    Each([&](Vec2 p, Color& dst) {
      const float d = shape(p);
      // The coverage 0.5 - d gives a soft edge one pixel wide: 1 at half a pixel inside, 0.5 on
      // the edge, 0 at half a pixel outside. It is not clamped here, and deep inside a shape it
      // goes well past 1.
      if (d < 1.0f) dst = Over(dst, c, 0.5f - d);
    });
  }
  // Fills with a vertical light: `top` colour above, `bottom` below.
  template <class Shape>
  void Shaded(const Shape& shape, Color top, Color bottom, float y0, float y1) {
    Each([&](Vec2 p, Color& dst) {
      const float d = shape(p);
      if (d >= 1.0f) return;
      // Light runs from `bottom` at y0 to `top` at y1 and stays flat beyond them; with 20 and 108,
      // a pixel at y = 64 gets an even mix. The two heights must differ, as their difference is
      // the divisor.
      const float t = std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f);
      const Color c{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                    bottom.b + (top.b - bottom.b) * t, 1.0f};
      dst = Over(dst, c, 0.5f - d);
    });
  }
  // A shape with its drop shadow and a darker outline: reads at any size.
  template <class Shape>
  void Solid(const Shape& shape, Color c) {
    // Sampling the shape at x - 2.5, y + 3.5 moves its picture the opposite way, 2.5 to the right
    // and 3.5 down.
    Fill([&](Vec2 p) { return shape({p.x - 2.5f, p.y + 3.5f}); }, Color(0, 0, 0, 0.25f));
    // Subtracting 1.6 from the distance grows the shape by 1.6 pixels. The shaded fill that
    // follows covers all but that rim, which is left as the outline, so these three steps must
    // keep their order.
    Fill([&](Vec2 p) { return shape(p) - 1.6f; }, SkinKit::Shade(c, -0.45f));
    // The light spans the fixed heights 20 to 108 of the icon, not the height of the shape, so
    // parts of one head are lit as a single object and a small part shows just a slice of the
    // gradient.
    Shaded(shape, SkinKit::Shade(c, 0.18f), SkinKit::Shade(c, -0.12f), 20.0f, 108.0f);
  }

  // Copies the pixels into a texture and uploads it through Apply only after every SetPixel. Rows
  // are copied without a flip, so y = 0 here is also row 0 of the texture.
  std::shared_ptr<engine::Sprite> Done(const std::string& name) {
    auto t = std::make_shared<engine::Texture>(kSkinIconSize, kSkinIconSize, Color::Clear());
    for (int y = 0; y < kSkinIconSize; ++y)
      for (int x = 0; x < kSkinIconSize; ++x) t->SetPixel(x, y, px_[static_cast<size_t>(y * kSkinIconSize + x)]);
    t->SetName(name);
    t->Apply();
    return engine::Sprite::FromTexture(std::move(t), name);
  }

 private:
  template <class F>
  void Each(const F& f) {
    // Shapes are sampled at pixel centres. The middle, x = 64, then falls between pixels 63 and
    // 64, and a shape mirrored about it comes out the same on both sides.
    for (int y = 0; y < kSkinIconSize; ++y)
      for (int x = 0; x < kSkinIconSize; ++x)
        f({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, px_[static_cast<size_t>(y * kSkinIconSize + x)]);
  }
  std::vector<Color> px_;
};

// The pivot of the round heads, two units below the centre of the badge face at (64, 64). Shapes
// given in plain coordinates do not follow it, so moving it would pull those drawings apart.
const Vec2 kC{64.0f, 62.0f};

// The order of the fields matters: SkinIcon fills this by position with the head, accent and
// detail colours.
struct Look {
  Color main, accent, detail;
};

void ClassicSaw(Painter& p, const Look& l) {
  p.Solid([](Vec2 q) { return Toothed(q, kC, 46, 10, 0.2f); }, l.main);
  // The absolute distance minus 1.5 turns a disc into a ring, here from radius 34.5 to 37.5. The
  // same trick draws the other rings below.
  p.Fill([](Vec2 q) { return std::fabs(Circle(q, kC, 36)) - 1.5f; }, SkinKit::Shade(l.accent, 0.1f));
  p.Solid([](Vec2 q) { return Circle(q, kC, 15); }, l.detail);
  p.Fill([](Vec2 q) { return Circle(q, kC, 5); }, SkinKit::Shade(l.main, 0.5f));
}

void TwinDisc(Painter& p, const Look& l) {
  p.Solid([](Vec2 q) { return Toothed(q, kC, 50, 14, 0.16f); }, l.accent);
  p.Fill([](Vec2 q) { return Circle(q, kC, 42); }, l.main);
  for (int i = 0; i < 6; ++i)
    p.Fill([i](Vec2 q) { return Circle(q, Polar(kC, 36, 60.0f * i), 3.5f); }, l.detail);
  p.Solid([](Vec2 q) { return Toothed(q, kC, 30, 10, 0.2f, 0.3f); }, l.accent);
  for (int i = 0; i < 3; ++i)
    p.Fill([i](Vec2 q) { return Segment(q, kC, Polar(kC, 24, 90.0f + 120.0f * i), 4.0f); }, l.main);
  p.Solid([](Vec2 q) { return Circle(q, kC, 10); }, l.detail);
}

void DrillCone(Painter& p, const Look& l) {
  // The bit from the side, point down, its flutes as bands.
  const std::vector<Vec2> cone{{30, 92}, {98, 92}, {64, 10}};
  p.Solid([&](Vec2 q) { return Polygon(q, cone); }, l.main);
  for (int i = 0; i < 4; ++i) {
    const float y = 84.0f - 18.0f * static_cast<float>(i);
    // The larger of two distances is the overlap of the shapes, which cuts each band off at the
    // cone's edge. A band climbs 18 units from left to right, the same as the spacing between
    // bands: the first starts at height 70 on the left, where the second ends on the right, so
    // they read as one winding groove.
    p.Fill([&, y](Vec2 q) { return std::max(Segment(q, {22, y - 14}, {106, y + 4}, 4.5f), Polygon(q, cone)); },
           l.accent);
  }
  p.Solid([](Vec2 q) { return Box(q, {64, 100}, {40, 10}, 5); }, l.detail);
  p.Solid([](Vec2 q) { return Box(q, {64, 114}, {14, 8}, 3); }, SkinKit::Shade(l.detail, 0.25f));
}

void ClawBucket(Painter& p, const Look& l) {
  for (int i = 0; i < 3; ++i) {
    const float a = 90.0f + 120.0f * static_cast<float>(i);
    const Vec2 root = Polar(kC, 18, a), bend = Polar(kC, 44, a - 10.0f), tip = Polar(kC, 46, a - 42.0f);
    // The smaller of two distances joins the shapes, so the finger gets one outline with no line
    // across its bend. The fingers are drawn before the palm, whose radius of 25 hides their roots
    // at 18.
    p.Solid([=](Vec2 q) { return std::min(Segment(q, root, bend, 10), Segment(q, bend, tip, 8)); }, l.main);
    // The talon: a hooked point carried on from the finger's end.
    const Vec2 hook = Polar(kC, 36, a - 70.0f);
    // The angles a + 50 and a - 130 are half a turn apart, which puts the talon's base corners on
    // opposite sides of the finger tip, 18 units from each other.
    const std::vector<Vec2> talon{Polar(tip, 9, a + 50.0f), Polar(tip, 9, a - 130.0f), hook};
    p.Solid([&](Vec2 q) { return Polygon(q, talon); }, l.accent);
    p.Solid([=](Vec2 q) { return Circle(q, bend, 7.5f); }, l.detail);
  }
  p.Solid([](Vec2 q) { return Circle(q, kC, 25); }, l.main);
  p.Fill([](Vec2 q) { return std::fabs(Circle(q, kC, 25)) - 2.5f; }, l.detail);
  p.Solid([](Vec2 q) { return Circle(q, kC, 9); }, l.accent);
}

// The extra 22.5 degrees puts flat sides, not corners, at the top, bottom, left and right when
// `turn` is 0. Corner i has the same angle for every radius, which lets GemCutter pair the corners
// of two outlines by index.
std::vector<Vec2> GemShape(Vec2 c, float r, float turn) {
  std::vector<Vec2> v;
  for (int i = 0; i < 8; ++i) v.push_back(Polar(c, r, turn + 45.0f * static_cast<float>(i) + 22.5f));
  return v;
}

void GemCutter(Painter& p, const Look& l) {
  p.Solid([](Vec2 q) { return Circle(q, kC, 44); }, l.detail);
  p.Fill([](Vec2 q) { return Circle(q, kC, 32); }, SkinKit::Shade(l.detail, -0.35f));
  // Each blade is a kite with its tip at radius 58, its widest point at 46 and its foot at 38. The
  // count is even so that the two alternating colours also differ where the ring closes.
  for (int i = 0; i < 10; ++i) {
    const float a = 36.0f * static_cast<float>(i);
    const Vec2 out = Polar(kC, 58, a), in = Polar(kC, 38, a);
    const Vec2 l1 = Polar(Polar(kC, 46, a), 7, a + 90.0f), l2 = Polar(Polar(kC, 46, a), 7, a - 90.0f);
    const std::vector<Vec2> blade{out, l1, in, l2};
    p.Solid([&](Vec2 q) { return Polygon(q, blade); }, i % 2 == 0 ? l.accent : l.main);
  }
  const auto outer = GemShape(kC, 28, 0.0f), table = GemShape(kC, 15, 0.0f);
  p.Solid([&](Vec2 q) { return Polygon(q, outer); }, l.main);
  // Every second side of the octagon gets a darker facet between the outer edge and the table; the
  // sides in between keep the gem's own shading. The table is filled afterwards in a lighter
  // shade.
  for (int i = 0; i < 8; i += 2) {
    const std::vector<Vec2> facet{outer[i], outer[(i + 1) % 8], table[(i + 1) % 8], table[i]};
    p.Fill([&](Vec2 q) { return Polygon(q, facet); }, SkinKit::Shade(l.main, -0.18f));
  }
  p.Fill([&](Vec2 q) { return Polygon(q, table); }, SkinKit::Shade(l.main, 0.35f));
  p.Fill([](Vec2 q) { return Circle(q, {56, 72}, 4); }, Color(1, 1, 1, 0.85f));
}

void CandySwirl(Painter& p, const Look& l) {
  p.Solid([](Vec2 q) { return Circle(q, kC, 46); }, l.main);
  for (int stripe = 0; stripe < 2; ++stripe) {
    const Color c = stripe == 0 ? l.accent : l.detail;
    p.Fill([stripe](Vec2 q) {
      const float r = std::hypot(q.x - kC.x, q.y - kC.y);
      // Any distance of 1 or more paints nothing, so returning 10 ends the stripes at radius 42
      // and leaves a plain rim.
      if (r > 42.0f) return 10.0f;
      const float a = std::atan2(q.y - kC.y, q.x - kC.x) / kTau;
      // Subtracting r / 40 turns the stripe by one full circle per 40 units of radius, which makes
      // the spiral, and half a turn separates the two stripes. The sum is lowest at -0.5 - 1.05 +
      // 10 = 8.45, so fmod stays within 0 to 1.
      float u = std::fmod(a - r / 40.0f + 0.5f * static_cast<float>(stripe) + 10.0f, 1.0f);
      // Distance in pixels to the stripe's centre line along the ring.
      const float d = std::fabs(u - 0.5f) * kTau * std::max(r, 4.0f) / 2.0f;
      // The stripe widens outwards: this limit grows from 2 at the centre to about 9.6 at radius
      // 42.
      return d - (2.0f + r * 0.18f);
    }, c);
  }
  for (int i = 0; i < 16; ++i)
    p.Solid([i](Vec2 q) { return Circle(q, Polar(kC, 48, 22.5f * i), 5.5f); }, i % 2 == 0 ? l.accent : l.detail);
}

void IceCrystal(Painter& p, const Look& l) {
  // All arms and side branches are merged into one distance, so Solid puts a single shadow and
  // outline round the whole flake instead of one per arm. The inner lambda copies `grow`, since it
  // outlives the call that made it.
  auto flake = [&](float grow) {
    return [grow](Vec2 q) {
      float d = 1e9f;
      for (int i = 0; i < 6; ++i) {
        const float a = 90.0f + 60.0f * static_cast<float>(i);
        d = std::min(d, Segment(q, kC, Polar(kC, 54, a), 5.5f + grow));
        const Vec2 m = Polar(kC, 32, a);
        d = std::min(d, Segment(q, m, Polar(m, 18, a + 50.0f), 3.5f + grow));
        d = std::min(d, Segment(q, m, Polar(m, 18, a - 50.0f), 3.5f + grow));
      }
      return d;
    };
  };
  p.Solid(flake(0.0f), l.main);
  // Arms start at 90 degrees and these streaks at 120, so the streaks lie in the gaps between arms
  // and point at the hexagon's corners. The hexagon has a radius of 16 and is drawn later, hiding
  // the inner ends that begin at 10.
  for (int i = 0; i < 6; ++i)
    p.Fill([i](Vec2 q) { return Segment(q, Polar(kC, 10, 120.0f + 60.0f * i), Polar(kC, 28, 120.0f + 60.0f * i), 3.0f); },
           l.detail);
  std::vector<Vec2> hex;
  for (int i = 0; i < 6; ++i) hex.push_back(Polar(kC, 16, 60.0f * static_cast<float>(i)));
  p.Solid([&](Vec2 q) { return Polygon(q, hex); }, l.accent);
  p.Fill([](Vec2 q) { return Circle(q, {58, 70}, 3.5f); }, Color(1, 1, 1, 0.9f));
}

void LavaMace(Painter& p, const Look& l) {
  for (int i = 0; i < 10; ++i) {
    const float a = 36.0f * static_cast<float>(i) + 18.0f;
    // The spike's base sits at radius 32, inside the ball of radius 36 drawn afterwards, so no gap
    // opens between the two.
    const std::vector<Vec2> spike{Polar(kC, 32, a - 16), Polar(kC, 58, a), Polar(kC, 32, a + 16)};
    p.Solid([&](Vec2 q) { return Polygon(q, spike); },
            l.accent);
  }
  p.Solid([](Vec2 q) { return Circle(q, kC, 36); }, l.main);
  const Color hot = l.detail;
  // The cracks share end points and form one branching line. The hot spots below repeat three of
  // those points, so a moved joint has to be changed in both places.
  p.Fill([](Vec2 q) {
    return std::min({Segment(q, {44, 76}, {60, 64}, 2.6f), Segment(q, {60, 64}, {56, 46}, 2.6f),
                     Segment(q, {60, 64}, {82, 70}, 2.6f), Segment(q, {82, 70}, {88, 56}, 2.2f),
                     Segment(q, {56, 46}, {70, 38}, 2.2f)});
  }, l.accent);
  p.Fill([](Vec2 q) { return std::min({Circle(q, {60, 64}, 4.5f), Circle(q, {82, 70}, 3), Circle(q, {44, 76}, 3)}); },
         hot);
}

void RobotFist(Painter& p, const Look& l) {
  p.Solid([](Vec2 q) { return std::fabs(Circle(q, kC, 50)) - 4.0f; }, l.accent);
  p.Solid([](Vec2 q) { return Box(q, {64, 58}, {38, 36}, 10); }, l.main);
  const Color plate = SkinKit::Shade(l.main, 0.22f);
  for (int i = 0; i < 4; ++i) {
    // The fingers stand at x = 37, 55, 73 and 91, evenly spread about the middle at 64.
    const float x = 37.0f + 18.0f * static_cast<float>(i);
    p.Solid([x](Vec2 q) { return Box(q, {x, 76}, {8, 16}, 5); }, plate);
    p.Fill([x](Vec2 q) { return Circle(q, {x, 84}, 3.5f); }, l.detail);
  }
  p.Solid([](Vec2 q) { return Box(q, {56, 44}, {24, 8}, 6); }, plate);
  p.Fill([](Vec2 q) { return Box(q, {64, 28}, {22, 2.5f}, 2); }, l.accent);
}

void CrownSaw(Painter& p, const Look& l) {
  p.Solid([](Vec2 q) { return Toothed(q, kC, 48, 14, 0.16f); }, l.main);
  // The tips at (104, 88), (64, 96) and (24, 88) are repeated in the pearl list below and must
  // move together with it.
  const std::vector<Vec2> crown{{30, 40}, {98, 40}, {104, 88}, {84, 66}, {64, 96}, {44, 66}, {24, 88}};
  p.Solid([&](Vec2 q) { return Polygon(q, crown); }, SkinKit::Shade(l.main, 0.2f));
  p.Fill([](Vec2 q) { return Box(q, {64, 44}, {34, 5}, 2); }, SkinKit::Shade(l.main, -0.2f));
  for (Vec2 pearl : {Vec2{104, 88}, Vec2{64, 96}, Vec2{24, 88}})
    p.Solid([pearl](Vec2 q) { return Circle(q, pearl, 5); }, Color(1, 0.97f, 0.9f));
  const auto gem = GemShape({64, 58}, 10, 0);
  p.Solid([&](Vec2 q) { return Polygon(q, gem); }, l.accent);
  p.Solid([](Vec2 q) { return Circle(q, {42, 54}, 5); }, l.detail);
  p.Solid([](Vec2 q) { return Circle(q, {86, 54}, 5); }, l.detail);
}

void Badge(Painter& p, Color arm) {
  // Pale arms get a deeper badge so a pale head still stands out on it.
  const float light = 0.3f * arm.r + 0.55f * arm.g + 0.15f * arm.b;
  // The weights add up to 1, so a white arm has a lightness of 1 and is over the limit. Its badge
  // is then shaded by 0.05 at the top and -0.45 at the bottom instead of 0.3 and -0.2.
  const float lift = light > 0.75f ? -0.25f : 0.0f;
  p.Fill([](Vec2 q) { return Circle(q, {64, 62}, 61); }, Color(0, 0, 0, 0.18f));
  p.Shaded([](Vec2 q) { return Circle(q, {64, 64}, 60); }, SkinKit::Shade(arm, 0.3f + lift),
           SkinKit::Shade(arm, -0.2f + lift), 4, 124);
  p.Fill([](Vec2 q) { return std::fabs(Circle(q, {64, 64}, 58)) - 2.0f; }, Color(1, 1, 1, 0.45f));
}

// The key holds the colours as well as the ID, so a skin whose look changes gets a new picture.
// Any further field that affects a drawing has to be added here, or the old picture would be
// returned.
std::string Key(const char* kind, const Item& s) {
  std::string k = std::string(kind) + "|" + s.ID + "|" + s.HeadModel;
  for (Color c : {s.HeadColor, s.HeadAccentColor, s.HeadDetailColor, s.CylindarColor, s.DroneColor,
                  s.DroneAccentColor})
    k += "|" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  return k;
}

std::shared_ptr<engine::Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<engine::Sprite>()>& make) {
  static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
  // A new key first gets an empty entry, which is filled at once. References into a std::map stay
  // valid when others are inserted. If `make` returned null, the next request would try again;
  // entries stay until the program ends.
  auto& s = cache[key];
  if (!s) s = make();
  return s;
}

}  // namespace

std::shared_ptr<engine::Sprite> SkinIcon(const Item& skin) {
  return Cached(Key("head", skin), [&] {
    static const std::map<std::string, void (*)(Painter&, const Look&)> draw{
        {"classic_saw", ClassicSaw}, {"twin_disc", TwinDisc},     {"drill_cone", DrillCone},
        {"claw_bucket", ClawBucket}, {"gem_cutter", GemCutter},   {"candy_swirl", CandySwirl},
        {"ice_crystal", IceCrystal}, {"lava_mace", LavaMace},     {"robot_fist", RobotFist},
        {"crown_saw", CrownSaw}};
    Painter p;
    Badge(p, skin.CylindarColor);
    // A model id without an entry in the table is drawn as the classic saw, so an unknown id gives
    // a wrong picture rather than an error.
    auto it = draw.find(skin.HeadModel);
    (it != draw.end() ? it->second : ClassicSaw)(p, {skin.HeadColor, skin.HeadAccentColor, skin.HeadDetailColor});
    return p.Done("skin-" + skin.ID);
  });
}

// The background stays transparent. The mast and arms are drawn before the body, which covers
// their inner ends, and both rotors come from the same lines at x = 26 and 102, 38 units either
// side of the middle.
std::shared_ptr<engine::Sprite> SkinDroneIcon(const Item& skin) {
  return Cached(Key("drone", skin), [&] {
    Painter p;
    const Color body = skin.DroneColor, accent = skin.DroneAccentColor, dark = SkinKit::Shade(accent, -0.55f);
    const std::vector<Vec2> mast{{52, 42}, {76, 42}, {64, 12}};
    p.Solid([&](Vec2 q) { return Polygon(q, mast); }, Color::FromBytes(190, 198, 208));
    for (float x : {26.0f, 102.0f}) {
      p.Solid([x](Vec2 q) { return Segment(q, {64, 64}, {x, 82}, 4); }, accent);
      p.Solid([x](Vec2 q) { return Box(q, {x, 90}, {19, 3}, 3); }, dark);
      p.Solid([x](Vec2 q) { return Box(q, {x, 84}, {5, 5}, 2); }, dark);
    }
    p.Solid([](Vec2 q) { return Box(q, {64, 60}, {32, 20}, 18); }, body);
    p.Solid([](Vec2 q) { return Box(q, {64, 76}, {18, 9}, 9); }, accent);
    p.Fill([](Vec2 q) { return Box(q, {64, 56}, {12, 7}, 7); }, Color::FromBytes(20, 26, 34));
    p.Fill([](Vec2 q) { return Box(q, {64, 56}, {8, 4}, 4); }, Color::FromBytes(140, 240, 255));
    return p.Done("drone-" + skin.ID);
  });
}

}  // namespace cubedig
