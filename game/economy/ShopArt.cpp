/*
 * Paints the shop's icons and panels in code and hands them out as shared sprites. Shapes are
 * distance functions, negative inside and positive outside, so a minimum joins two shapes and the
 * value near zero gives a soft edge. Icon and Panel are the ways in: they look in a cache first
 * and paint on a miss, except that large panels are painted on each call. Within a picture the
 * order of fills is the stacking order, later ones covering earlier ones.
 */
#include "game/economy/ShopArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Texture.h"
#include "game/economy/ArtCanvas.h"
#include "game/economy/ArtShapes.h"

namespace cubedig::ShopArt {

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kIconSize = 128;

// Distances are in pixels.
using ArtShapes::Box;
using ArtShapes::Circle;
using ArtShapes::Over;
using ArtShapes::Polygon;
using ArtShapes::Segment;

// Icons are drawn in a 128-unit square, whatever their size in pixels.
struct Painter : ArtCanvas {
  // The third argument is the number of drawing units per pixel: 1 for a width of 128, 0.5 for
  // 256. It comes from the width alone, so icons are expected to be square.
  Painter(int w, int h) : ArtCanvas(w, h, static_cast<float>(kIconSize) / static_cast<float>(w)) {}
};

const Color kShadow{0.0f, 0.0f, 0.0f, 0.22f};
const Color kYellow = Color::FromBytes(255, 196, 36);
const Color kOrange = Color::FromBytes(255, 132, 28);
const Color kSteel = Color::FromBytes(196, 206, 218);
const Color kDarkSteel = Color::FromBytes(96, 108, 124);
const Color kRed = Color::FromBytes(236, 64, 64);
const Color kGreen = Color::FromBytes(76, 200, 96);
const Color kBlue = Color::FromBytes(64, 168, 255);
const Color kPurple = Color::FromBytes(170, 96, 255);
const Color kWhite = Color::White();
const Color kRubber = Color::FromBytes(48, 52, 60);

// A saw blade: a toothed disc with a hub.
void Saw(Painter& p, Vec2 c, float r, Color body) {
  p.Fill([=](Vec2 q) {
    const float a = std::atan2(q.y - c.y, q.x - c.x);
    // Swings between 0 and 1 ten times around the disc, making ten rounded teeth: for r = 50 the
    // edge moves between 43 and 50. The factor must be a whole number, or the outline would break
    // where atan2 jumps from pi to -pi.
    const float teeth = 0.5f + 0.5f * std::cos(a * 10.0f);
    return Circle(q, c, r * (0.86f + 0.14f * teeth));
  }, body);
  p.Fill([=](Vec2 q) { return Circle(q, c, r * 0.34f); }, kDarkSteel);
  p.Fill([=](Vec2 q) { return Circle(q, c, r * 0.14f); }, kWhite);
}

void Gear(Painter& p, Vec2 c, float r, Color body) {
  p.Fill([=](Vec2 q) {
    const float a = std::atan2(q.y - c.y, q.x - c.x);
    // The threshold turns the wave into eight square teeth. A cutoff above 0 makes them narrower
    // than the gaps: about 40% of the turn is tooth.
    const float tooth = std::cos(a * 8.0f) > 0.3f ? 1.0f : 0.0f;
    return Circle(q, c, r * (0.78f + 0.22f * tooth));
  }, body);
  p.Fill([=](Vec2 q) { return Circle(q, c, r * 0.32f); }, Color::FromBytes(40, 44, 54));
}

std::shared_ptr<engine::Sprite> DrawIcon(const std::string& name, int size) {
  Painter p(size, size);
  const Vec2 o{3.0f, -4.0f};  // drop shadow offset
  // Draws the shape twice, shadow first. Sampling the shape at q - o moves the shadow by +o, three
  // units right and four down. Shapes that overlap within one icon cast shadows on those drawn
  // before them.
  auto shadowed = [&](const std::function<float(Vec2)>& f, Color c) {
    p.Fill([&](Vec2 q) { return f({q.x - o.x, q.y - o.y}); }, kShadow);
    p.Fill(f, c);
  };
  if (name == "Long") {
    // An excavator arm: boom, stick and a bucket tooth, jointed.
    shadowed([](Vec2 q) { return Segment(q, {20, 24}, {58, 92}, 11); }, kYellow);
    shadowed([](Vec2 q) { return Segment(q, {58, 92}, {104, 64}, 9); }, kOrange);
    // The joints come after boom and stick to cover the seams where the arms meet.
    p.Fill([](Vec2 q) { return Circle(q, {58, 92}, 8); }, kDarkSteel);
    p.Fill([](Vec2 q) { return Circle(q, {20, 24}, 9); }, kDarkSteel);
    shadowed([](Vec2 q) { return Polygon(q, {{96, 76}, {116, 60}, {104, 40}}); }, kSteel);
  } else if (name == "Oil") {
    // A fuel can with a spout.
    shadowed([](Vec2 q) { return Box(q, {60, 52}, {30, 38}, 8); }, kRed);
    p.Fill([](Vec2 q) { return Segment(q, {86, 92}, {104, 110}, 6); }, kRed);
    p.Fill([](Vec2 q) { return Box(q, {48, 96}, {14, 6}, 3); }, kDarkSteel);
    p.Fill([](Vec2 q) { return std::max(Segment(q, {42, 30}, {78, 74}, 4), -Box(q, {60, 52}, {30, 38}, 8)) ; }, kRed);
    p.Fill([](Vec2 q) { return Segment(q, {44, 32}, {76, 72}, 4); }, Color::FromBytes(255, 150, 150));
    p.Fill([](Vec2 q) { return Segment(q, {76, 32}, {44, 72}, 4); }, Color::FromBytes(255, 150, 150));
  } else if (name == "Power") {
    shadowed([](Vec2 q) { return Polygon(q, {{72, 118}, {30, 58}, {60, 58}, {48, 10}, {98, 74}, {66, 74}}); }, kYellow);
  } else if (name == "Size") {
    Saw(p, {64, 64}, 50, kSteel);
  } else if (name == "MULTIPLESAWS") {
    Saw(p, {42, 50}, 34, kSteel);
    Saw(p, {86, 78}, 34, Color::FromBytes(220, 228, 236));
  } else if (name == "TREADMILL") {
    shadowed([](Vec2 q) { return Box(q, {64, 56}, {52, 20}, 20); }, kRubber);
    // The wheels are centred at the belt's own height, 56, and are smaller than its half height of
    // 20, so a rubber edge stays visible around them.
    for (float x : {30.0f, 64.0f, 98.0f}) {
      p.Fill([x](Vec2 q) { return Circle(q, {x, 56}, 13); }, kSteel);
      p.Fill([x](Vec2 q) { return Circle(q, {x, 56}, 5); }, kDarkSteel);
    }
    p.Fill([](Vec2 q) { return Polygon(q, {{70, 102}, {70, 86}, {92, 94}}); }, kYellow);
    p.Fill([](Vec2 q) { return Box(q, {52, 94}, {20, 4}, 2); }, kYellow);
  } else if (name == "TANK") {
    shadowed([](Vec2 q) { return Box(q, {64, 62}, {28, 50}, 16); }, kGreen);
    p.Fill([](Vec2 q) { return Box(q, {64, 62}, {18, 36}, 8); }, Color::FromBytes(40, 120, 56));
    // Shares its bottom edge with the dark box before it: 62 - 36 and 44 - 18 are both 26. It ends
    // at 62 where the dark one ends at 98, so the tank looks half full.
    p.Fill([](Vec2 q) { return Box(q, {64, 44}, {18, 18}, 8); }, Color::FromBytes(140, 240, 150));
    p.Fill([](Vec2 q) { return Box(q, {64, 116}, {12, 5}, 2); }, kDarkSteel);
  } else if (name == "MULTIPLIER") {
    shadowed([](Vec2 q) { return Circle(q, {64, 64}, 52); }, kOrange);
    // The minimum joins both strokes into one shape, so their crossing is blended once.
    p.Fill([](Vec2 q) { return std::min(Segment(q, {44, 44}, {84, 84}, 9), Segment(q, {44, 84}, {84, 44}, 9)); }, kWhite);
  } else if (name == "DISCOUNT") {
    // A price tag with a percent sign.
    shadowed([](Vec2 q) { return Polygon(q, {{20, 64}, {52, 104}, {110, 104}, {110, 24}, {52, 24}}); }, kRed);
    p.Fill([](Vec2 q) { return Circle(q, {44, 64}, 7); }, kWhite);
    // The slanted stroke and the two dots after it form the percent sign; the white circle before
    // it is the hole of the tag.
    p.Fill([](Vec2 q) { return Segment(q, {66, 40}, {96, 88}, 5); }, kWhite);
    p.Fill([](Vec2 q) { return Circle(q, {70, 82}, 8); }, kWhite);
    p.Fill([](Vec2 q) { return Circle(q, {92, 46}, 8); }, kWhite);
  } else if (name == "SERVO") {
    Gear(p, {64, 64}, 52, kBlue);
  } else if (name == "DRONE") {
    shadowed([](Vec2 q) { return Box(q, {64, 60}, {22, 14}, 8); }, kDarkSteel);
    for (Vec2 c : {Vec2{22, 92}, Vec2{106, 92}}) {
      p.Fill([c](Vec2 q) { return Segment(q, {64, 64}, c, 4); }, kDarkSteel);
      p.Fill([c](Vec2 q) { return Box(q, c, {20, 4}, 4); }, kSteel);
    }
    p.Fill([](Vec2 q) { return Circle(q, {64, 52}, 7); }, kRed);
  } else if (name == "Prestige") {
    std::vector<Vec2> star;
    // Ten corners, a tenth of a turn (0.6283) apart, alternate between radius 58 and 24, which
    // gives five points. Starting at a quarter turn (1.5708) puts the first point straight up, at
    // about (64, 120).
    for (int i = 0; i < 10; ++i) {
      const float a = 1.5708f + static_cast<float>(i) * 0.6283f;
      const float r = i % 2 == 0 ? 58.0f : 24.0f;
      star.push_back({64 + r * std::cos(a), 62 + r * std::sin(a)});
    }
    shadowed([star](Vec2 q) { return Polygon(q, star); }, kPurple);
  } else if (name == "Gem") {
    shadowed([](Vec2 q) { return Polygon(q, {{30, 84}, {44, 104}, {84, 104}, {98, 84}, {64, 24}}); }, kBlue);
    p.Fill([](Vec2 q) { return Polygon(q, {{44, 84}, {56, 100}, {72, 100}, {84, 84}, {64, 40}}); },
           Color::FromBytes(150, 220, 255));
  } else if (name == "Video") {
    shadowed([](Vec2 q) { return Box(q, {64, 64}, {50, 38}, 12); }, kRed);
    p.Fill([](Vec2 q) { return Polygon(q, {{52, 86}, {52, 42}, {88, 64}}); }, kWhite);
  } else if (name == "Skins") {
    // Joined before shadowing: as two separate shapes, the shadow of the second would fall on the
    // first where they meet.
    shadowed([](Vec2 q) { return std::min(Box(q, {64, 52}, {30, 36}, 8), Box(q, {64, 90}, {46, 14}, 8)); }, kPurple);
    p.Fill([](Vec2 q) { return Circle(q, {64, 106}, 10); }, kRed);
  } else if (name == "Machines") {
    Gear(p, {50, 58}, 40, kYellow);
    Gear(p, {94, 92}, 26, kOrange);
  } else if (name == "Play") {
    shadowed([](Vec2 q) { return Polygon(q, {{38, 112}, {38, 16}, {110, 64}}); }, kWhite);
  } else if (name == "Back") {
    shadowed([](Vec2 q) { return std::min(Segment(q, {36, 36}, {92, 92}, 10), Segment(q, {36, 92}, {92, 36}, 10)); }, kWhite);
  } else {
    // An unknown name still gets a picture, a plain disc, so callers receive a sprite whatever
    // they ask for.
    p.Fill([](Vec2 q) { return Circle(q, {64, 64}, 50); }, kSteel);
  }
  return p.Done("icon-" + name);
}

}  // namespace

namespace {

// The limit is inclusive: 512 by 128 is exactly 65536 pixels and is kept, 512 by 129 is not.
constexpr size_t kKeptPanelPixels = 256 * 256;

std::shared_ptr<engine::Sprite> PaintPanel(int w, int h, float radius, Color top, Color bottom, Color rim, float rimWidth) {
  auto t = std::make_shared<engine::Texture>(w, h, Color::Clear());
  // The box is one pixel smaller than the texture on each side, which leaves room for the soft
  // edge.
  const Vec2 c{w * 0.5f, h * 0.5f}, half{w * 0.5f - 1.0f, h * 0.5f - 1.0f};
  // Inside this distance from the edge both coverages below are saturated:
  // every such pixel of a row is the same, so it is blended once a row.
  const float inner = -(std::max(rimWidth, 0.0f) + 0.5f);
  std::vector<uint8_t>& pixels = t->MutablePixels();
  for (int y = 0; y < h; ++y) {
    // Reset for each row because the gradient changes with y; SIZE_MAX means no inner pixel of
    // this row has been painted yet.
    size_t rowPixel = SIZE_MAX;
    for (int x = 0; x < w; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      const float d = Box(p, c, half, radius);
      // Pixels this far outside keep the clear colour the texture was created with.
      if (d >= 1.0f) continue;
      // Byte offset of the pixel: rows follow one another, with four bytes per pixel.
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      if (d <= inner && rowPixel != SIZE_MAX) {
        std::copy_n(&pixels[rowPixel], 4, &pixels[at]);
        continue;
      }
      // Needs a height of at least 2, or this divides by zero; Panel ensures it before calling.
      const float f = static_cast<float>(y) / static_cast<float>(h - 1);  // 0 bottom, 1 top
      Color fill{bottom.r + (top.r - bottom.r) * f, bottom.g + (top.g - bottom.g) * f,
                 bottom.b + (top.b - bottom.b) * f, bottom.a + (top.a - bottom.a) * f};
      Color out = Over(Color::Clear(), fill, 0.5f - d);
      // The first factor fades the rim out inwards, the second at the outer edge. With a rim of 3,
      // d = -2 gives full rim, -3 gives half and -3.5 gives none, which is where the copied inner
      // pixels begin.
      if (rimWidth > 0.0f) out = Over(out, rim, std::clamp(d + rimWidth + 0.5f, 0.0f, 1.0f) * std::clamp(0.5f - d, 0.0f, 1.0f));
      t->SetPixel(x, y, out);
      if (d <= inner) rowPixel = at;
    }
  }
  t->Apply();
  return engine::Sprite::FromTexture(std::move(t), "panel");
}

}  // namespace

std::shared_ptr<engine::Sprite> Panel(int w, int h, float radius, Color top, Color bottom, Color rim, float rimWidth) {
  // Raised before the key is built, so a 0 by 0 request and a 2 by 2 one share an entry.
  w = std::max(w, 2);
  h = std::max(h, 2);
  // Every scene load asks for the same few dozen panels again. The small
  // ones (buttons, tags, cards) are kept for the process; a large one (a
  // pop-up's back) would hold megabytes for a scene seldom seen, and it is
  // mostly inside, which paints fast.
  if (static_cast<size_t>(w) * static_cast<size_t>(h) > kKeptPanelPixels)
    return PaintPanel(w, h, radius, top, bottom, rim, rimWidth);
  using Key = std::tuple<int, int, float, float, float, float, float, float, float, float, float, float, float, float,
                         float, float>;
  static std::map<Key, std::shared_ptr<engine::Sprite>> cache;
  // The key has to hold every argument that changes the picture; one left out would return a panel
  // painted for other values. A new entry starts as null and is painted just below.
  auto& s = cache[Key{w, h, radius, top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a, rim.r, rim.g,
                      rim.b, rim.a, rimWidth}];
  if (!s) s = PaintPanel(w, h, radius, top, bottom, rim, rimWidth);
  return s;
}

// A panel whose fill is fully transparent, so only the white rim shows. It follows the cache and
// size rules of Panel.
std::shared_ptr<engine::Sprite> Outline(int w, int h, float radius, float width) {
  return Panel(w, h, radius, Color::Clear(), Color::Clear(), Color::White(), width);
}

std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
  static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
  // Callers asking for the same name share one sprite, so a change to it would show wherever that
  // icon is used. Unknown names each get their own entry too.
  auto& s = cache[name];
  if (!s) s = DrawIcon(name, kIconSize);
  return s;
}

}  // namespace cubedig::ShopArt
