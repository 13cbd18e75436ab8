/*
 * Paints the booster icons, cards and shine band as layered shapes on a canvas. The shape
 * functions return a signed distance, negative inside, so std::min joins two shapes and std::max
 * cuts one with another; Fill lays the result over what is already there, which makes the order of
 * the calls the order of depth. Icon looks a painter up by name and caches the sprite, ShineBand
 * keeps a single one, and both work under the same lock. Card caches nothing and draws a new
 * sprite per call.
 */
#include "game/boosters/BoosterArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/economy/ArtCanvas.h"
#include "game/economy/ArtShapes.h"

namespace cubedig::BoosterArt {
namespace {

using engine::Color;
using engine::Vec2;
using ArtShapes::Box;
using ArtShapes::Circle;
using ArtShapes::Over;
using ArtShapes::Polygon;
using ArtShapes::Segment;

constexpr int kSize = 128;

// Each cast keeps the low eight bits, so 0xff8a1e splits into 255, 138 and 30.
Color Hex(unsigned rgb, float a = 1.0f) {
  return Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb))
      .WithAlpha(a);
}

// Layers of shapes in a 128-unit square, y up.
struct Painter : ArtCanvas {
  Painter(int w, int h) : ArtCanvas(w, h, static_cast<float>(kSize) / static_cast<float>(w)) {}
};

const Color kShadow{0.0f, 0.0f, 0.0f, 0.25f};

void Missile(Painter& p) {
  // A fat rocket pointing up and to the right, with fins and a flame.
  const Vec2 a{34, 34}, b{96, 96};
  // Drawn first and moved by (3, -3), so the body laid over it leaves a strip of shadow at the
  // lower right.
  p.Fill([&](Vec2 q) { return Segment(q, a + Vec2(3, -3), b + Vec2(3, -3), 17); }, kShadow);
  p.Fill([&](Vec2 q) { return Polygon(q, {{20, 40}, {8, 8}, {40, 20}}); }, Hex(0xff8a1e));
  p.Fill([&](Vec2 q) { return Polygon(q, {{24, 36}, {16, 16}, {36, 24}}); }, Hex(0xffe15a));
  p.Fill([&](Vec2 q) { return Polygon(q, {{30, 58}, {18, 46}, {46, 46}}); }, Hex(0xb8323a));
  p.Fill([&](Vec2 q) { return Polygon(q, {{58, 30}, {46, 18}, {46, 46}}); }, Hex(0xb8323a));
  p.Fill([&](Vec2 q) { return Segment(q, a, b, 16); }, Hex(0xe8ecf2));
  p.Fill([&](Vec2 q) { return Segment(q, b - Vec2(12, 12), b + Vec2(4, 4), 11); }, Hex(0xd8413c));
  p.Fill([&](Vec2 q) { return Circle(q, {70, 70}, 7); }, Hex(0x4fb4f0));
}

void Multiplier(Painter& p) {
  // "x3" in chunky strokes on a coin.
  p.Fill([](Vec2 q) { return Circle(q, {66, 60}, 52); }, kShadow);
  p.Fill([](Vec2 q) { return Circle(q, {64, 64}, 52); }, Hex(0xf7b824));
  p.Fill([](Vec2 q) { return Circle(q, {64, 64}, 42); }, Hex(0xffd75a));
  const Color ink = Hex(0x8a4b06);
  p.Fill([](Vec2 q) { return std::min(Segment(q, {30, 46}, {54, 76}, 6), Segment(q, {30, 76}, {54, 46}, 6)); }, ink);
  // The 3: a top stroke and two right-handed bowls.
  p.Fill([](Vec2 q) { return Segment(q, {68, 86}, {84, 86}, 5.5f); }, ink);
  // Taking the absolute distance to the circle, less 5.5, leaves a ring 11 units wide; the second
  // term drops what lies left of x = 76. At (91, 74) the result is -5.5, inside; at (69, 74) it is
  // 7, outside.
  p.Fill([](Vec2 q) { return std::max(std::fabs(Circle(q, {80, 74}, 11)) - 5.5f, 76.0f - q.x); }, ink);
  p.Fill([](Vec2 q) { return std::max(std::fabs(Circle(q, {80, 50}, 13)) - 5.5f, 74.0f - q.x); }, ink);
}

void FuelCan(Painter& p) {
  p.Fill([](Vec2 q) { return Box(q, {68, 56}, {34, 42}, 10); }, kShadow);
  p.Fill([](Vec2 q) { return Box(q, {64, 60}, {34, 42}, 10); }, Hex(0xd8413c));
  p.Fill([](Vec2 q) { return Box(q, {64, 60}, {24, 32}, 6); }, Hex(0xee6a4a));
  p.Fill([](Vec2 q) { return Segment(q, {44, 110}, {76, 110}, 7); }, Hex(0x3a3e46));
  p.Fill([](Vec2 q) { return Segment(q, {90, 96}, {106, 114}, 7); }, Hex(0x3a3e46));
  // A drop on the can's face.
  p.Fill([](Vec2 q) { return std::min(Circle(q, {64, 52}, 12), Polygon(q, {{52, 56}, {76, 56}, {64, 80}})); },
         Hex(0xffe15a));
}

void Drill(Painter& p) {
  p.Fill([](Vec2 q) { return Polygon(q, {{40, 90}, {88, 90}, {64, 14}}); }, kShadow);
  p.Fill([](Vec2 q) { return Polygon(q, {{38, 94}, {90, 94}, {64, 16}}); }, Hex(0xc9d0da));
  for (int i = 0; i < 4; ++i) {
    // The grooves sit at y 30, 46, 62 and 78 and shorten towards the tip: the lowest is inset
    // 11.52 on both sides, the highest 2.88.
    const float y = 30.0f + 16.0f * i;
    p.Fill([y](Vec2 q) { return Segment(q, {44 + (94 - y) * 0.18f, y + 10}, {84 - (94 - y) * 0.18f, y}, 3.5f); },
           Hex(0x6c7380));
  }
  p.Fill([](Vec2 q) { return Box(q, {64, 104}, {30, 12}, 5); }, Hex(0xf7b824));
}

void Drone(Painter& p) {
  const Color body = Hex(0xf7b824), dark = Hex(0x3a3e46);
  p.Fill([](Vec2 q) { return Box(q, {66, 60}, {30, 16}, 12); }, kShadow);
  p.Fill([&](Vec2 q) { return std::min(Segment(q, {24, 84}, {104, 84}, 5), Segment(q, {64, 70}, {64, 84}, 5)); }, dark);
  for (float x : {24.0f, 104.0f}) p.Fill([x](Vec2 q) { return Box(q, {x, 90}, {20, 4}, 3); }, Hex(0x9aa3b0));
  p.Fill([&](Vec2 q) { return Box(q, {64, 62}, {30, 16}, 12); }, body);
  p.Fill([](Vec2 q) { return Circle(q, {64, 62}, 7); }, Hex(0x8ff0ff));
  p.Fill([](Vec2 q) { return Polygon(q, {{56, 46}, {72, 46}, {64, 22}}); }, Hex(0xc9d0da));
}

void Solar(Painter& p) {
  p.Fill([](Vec2 q) { return Circle(q, {96, 98}, 16); }, Hex(0xffd75a));
  p.Fill([](Vec2 q) { return Polygon(q, {{14, 30}, {96, 30}, {114, 76}, {34, 76}}); }, Hex(0x2a3a66));
  for (int i = 1; i < 4; ++i) {
    // The dividers stand at a quarter, half and three quarters. Each joins the same fraction of
    // the bottom and top edges, so it follows the panel's slant: at one half it runs from x 55 to
    // x 74.
    const float t = i / 4.0f;
    p.Fill([t](Vec2 q) { return Segment(q, {14 + 20 * t * 0 + 82 * t, 30}, {34 + 80 * t, 76}, 1.6f); },
           Hex(0x8fb4ff));
  }
  p.Fill([](Vec2 q) { return Segment(q, {24, 53}, {105, 53}, 1.6f); }, Hex(0x8fb4ff));
  p.Fill([](Vec2 q) { return Segment(q, {64, 30}, {64, 10}, 5); }, Hex(0x6c7380));
}

void Bubble(Painter& p) {
  p.Fill([](Vec2 q) { return Circle(q, {64, 64}, 60); }, Hex(0x9fe8ff, 0.28f));
  // A ring from radius 54.5 to 61.5, so it overlaps the edge of the 60-unit fill.
  p.Fill([](Vec2 q) { return std::fabs(Circle(q, {64, 64}, 58)) - 3.5f; }, Hex(0xe6fbff, 0.85f));
  p.Fill([](Vec2 q) { return Segment(q, {34, 84}, {46, 100}, 6); }, Color(1, 1, 1, 0.9f));
  p.Fill([](Vec2 q) { return Circle(q, {56, 106}, 4); }, Color(1, 1, 1, 0.9f));
}

void Coins(Painter& p) {
  for (int i = 0; i < 3; ++i) {
    const float y = 36.0f + 18.0f * i;
    p.Fill([y](Vec2 q) { return Box(q, {64, y}, {36, 9}, 9); }, Hex(0xb8860b));
    p.Fill([y](Vec2 q) { return Box(q, {64, y + 3}, {36, 8}, 8); }, Hex(0xffd75a));
  }
  p.Fill([](Vec2 q) { return Circle(q, {88, 96}, 20); }, Hex(0xf7b824));
  p.Fill([](Vec2 q) { return Segment(q, {88, 86}, {88, 106}, 4); }, Hex(0x8a4b06));
}

void Star(Painter& p) {
  std::vector<Vec2> v;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up at (64, 118); even ones are tips at
    // radius 56, odd ones notches at 24.
    const float a = 3.14159265f / 2 + i * 3.14159265f / 5;
    const float r = i % 2 == 0 ? 56.0f : 24.0f;
    v.push_back({64 + r * std::cos(a), 62 + r * std::sin(a)});
  }
  std::vector<Vec2> s = v;
  for (Vec2& q : s) q += Vec2(3, -3);
  p.Fill([&](Vec2 q) { return Polygon(q, s); }, kShadow);
  p.Fill([&](Vec2 q) { return Polygon(q, v); }, Hex(0xffd23c));
  p.Fill([](Vec2 q) { return Circle(q, {56, 72}, 8); }, Color(1, 1, 1, 0.7f));
}

void Gear(Painter& p) {
  p.Fill([](Vec2 q) {
    const Vec2 d = q - Vec2(64, 64);
    const float a = std::atan2(d.y, d.x);
    // cos(8a) peaks eight times per turn, which gives eight teeth: radius 50 at angle 0, 40 at
    // 22.5 degrees.
    const float r = 40.0f + (std::cos(a * 8.0f) > 0.2f ? 10.0f : 0.0f);
    return std::hypot(d.x, d.y) - r;
  }, Hex(0x7fd36a));
  p.Fill([](Vec2 q) { return Circle(q, {64, 64}, 16); }, Hex(0x2e6a2a));
  p.Fill([](Vec2 q) { return Polygon(q, {{64, 112}, {92, 86}, {36, 86}}); }, Hex(0xffffff));
}

void Disc(Painter& p) { p.Fill([](Vec2 q) { return Circle(q, {64, 64}, 48); }, Hex(0xcccccc)); }

// A mutex made on first use, so a call during static initialisation still finds it built.
std::mutex& CacheLock() {
  static std::mutex m;
  return m;
}

}  // namespace

std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
  static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
  // Held through the drawing as well, so two threads cannot paint the same icon twice. The mutex
  // is not recursive: a painter must not call Icon or ShineBand, or it would deadlock.
  std::lock_guard<std::mutex> lock(CacheLock());
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  static const std::map<std::string, void (*)(Painter&)> painters = {
      {"Missile", Missile}, {"Multiplier", Multiplier}, {"ExtraOil", FuelCan}, {"Fuel", FuelCan},
      {"Drill", Drill},     {"Drone", Drone},           {"Solar", Solar},      {"Bubble", Bubble},
      {"Coins", Coins},     {"Star", Star},             {"Gear", Gear}};
  Painter p(kSize, kSize);
  auto it = painters.find(name);
  (it != painters.end() ? it->second : Disc)(p);
  auto sprite = p.Done("Booster " + name);
  // Cached under the name asked for, so Fuel and ExtraOil are separate sprites from one painter,
  // and an unknown name keeps its disc.
  cache[name] = sprite;
  return sprite;
}

std::shared_ptr<engine::Sprite> Card(int w, int h, float radius, unsigned top, unsigned bottom) {
  Painter p(w, h);
  const Color a = Hex(top), b = Hex(bottom);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float d = Box({px, py}, {w / 2.0f, h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, radius);
      if (d >= 1.0f) continue;
      // Runs from near 0 in the bottom row, giving the bottom colour, to near 1 in the top row.
      const float t = py / static_cast<float>(h);
      Color c{b.r + (a.r - b.r) * t, b.g + (a.g - b.g) * t, b.b + (a.b - b.b) * t, 1.0f};
      if (d > -3.0f) c = Over(c, Color(1, 1, 1, 0.45f), 1.0f);
      // Coverage is 0.5 at the outline and reaches 1 half a pixel inside it, which smooths the
      // edge.
      p.Pixel(x, y, Over(Color::Clear(), c, 0.5f - d));
    }
  return p.Done("Booster card");
}

std::shared_ptr<engine::Sprite> ShineBand() {
  static std::shared_ptr<engine::Sprite> band;
  std::lock_guard<std::mutex> lock(CacheLock());
  if (band) return band;
  const int w = 64, h = 128;
  Painter p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Slanted: the band leans right as it rises.
      const float u = (x - w / 2.0f - (y - h / 2.0f) * 0.35f) / (w * 0.32f);
      // Strongest at the centre line, 0.55, and zero from 20.48 pixels away; halfway out, u = 0.5
      // gives 0.4125.
      const float a = std::max(0.0f, 1.0f - u * u) * 0.55f;
      p.Pixel(x, y, Color(1, 1, 1, a));
    }
  band = p.Done("Booster shine");
  return band;
}

}  // namespace cubedig::BoosterArt
