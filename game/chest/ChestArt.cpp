/*
 * Paints the chest room's sprites by laying filled shapes over each other, from the back to the
 * front. A shape is a function of a pixel position whose result is negative inside and positive
 * outside, so min joins two shapes and max with a negated one cuts a hole. Fill paints such a
 * shape in one color, while Shade takes a strength that is 0 where nothing should show. Each
 * drawing function keeps its result in a static slot through Once, so the callers share one sprite
 * and a change made to it would show everywhere.
 */
#include "game/chest/ChestArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/economy/ArtCanvas.h"
#include "game/economy/ArtShapes.h"
#include "game/economy/ShopArt.h"

namespace cubedig::ChestArt {

namespace {

using engine::Color;
using engine::Vec2;
using ArtShapes::Box;
using ArtShapes::Circle;
using ArtShapes::Over;
using ArtShapes::Polygon;
using ArtShapes::Segment;

// A w x h canvas in pixels, y up, painted in layers of shapes.
using Canvas = ArtCanvas;

const Color kWood = Color::FromBytes(176, 98, 44);
const Color kWoodDark = Color::FromBytes(112, 58, 26);
const Color kWoodLight = Color::FromBytes(214, 134, 66);
const Color kGold = Color::FromBytes(255, 204, 52);
const Color kGoldDark = Color::FromBytes(196, 130, 20);
const Color kShadow{0.0f, 0.0f, 0.0f, 0.25f};

// The slot is a static of the calling function, so `make` runs on the first call only. A null
// result is not remembered and would be made again on the next call.
std::shared_ptr<engine::Sprite> Once(std::shared_ptr<engine::Sprite>& slot,
                                     const std::function<std::shared_ptr<engine::Sprite>()>& make) {
  if (!slot) slot = make();
  return slot;
}

}  // namespace

// Body: 220 x 130, the lower part of the chest with its bands and lock.
std::shared_ptr<engine::Sprite> ChestBody() {
  static std::shared_ptr<engine::Sprite> s;
  return Once(s, [] {
    Canvas c(220, 130);
    c.Fill([](Vec2 p) { return Box(p, {110, 61}, {104, 58}, 12); }, kShadow);
    c.Fill([](Vec2 p) { return Box(p, {110, 66}, {100, 58}, 10); }, kWoodDark);
    c.Fill([](Vec2 p) { return Box(p, {110, 68}, {92, 50}, 6); }, kWood);
    for (float y : {40.0f, 84.0f})
      c.Fill([y](Vec2 p) { return Box(p, {110, y}, {90, 3}, 2); }, kWoodDark);
    // The bands sit 76 pixels to either side of the middle at 110. The lid draws its own at the
    // same two positions, so move both together or the bands no longer line up.
    for (float x : {34.0f, 186.0f}) {
      c.Fill([x](Vec2 p) { return Box(p, {x, 66}, {12, 58}, 3); }, kGoldDark);
      c.Fill([x](Vec2 p) { return Box(p, {x, 68}, {8, 54}, 2); }, kGold);
    }
    c.Fill([](Vec2 p) { return Box(p, {110, 92}, {22, 30}, 6); }, kGoldDark);
    c.Fill([](Vec2 p) { return Box(p, {110, 94}, {17, 25}, 5); }, kGold);
    // The min joins a round hole and a narrow slot below it into one keyhole.
    c.Fill([](Vec2 p) { return std::min(Circle(p, {110, 100}, 6), Box(p, {110, 90}, {3, 8}, 1)); },
           Color::FromBytes(70, 40, 16));
    return c.Done("Chest Body");
  });
}

// Lid: 220 x 90, a rounded top that lifts off the body.
std::shared_ptr<engine::Sprite> ChestLid() {
  static std::shared_ptr<engine::Sprite> s;
  return Once(s, [] {
    Canvas c(220, 90);
    // Measures a flat-bottomed dome whose top runs from 20 at the sides to 80 in the middle. At
    // (110, 40) with no growth, inX is -100 and inY is -34, so the result is -34, well inside. The
    // inner max(0, ...) keeps the square root valid for pixels beyond the sides. A negative `grow`
    // pulls in every edge: -7 moves the bottom from 6 to 13 and leaves a dark rim around the
    // lighter wood.
    auto dome = [](Vec2 p, float grow) {
      const float top = 20.0f + 60.0f * std::sqrt(std::max(0.0f, 1.0f - std::pow((p.x - 110.0f) / (100.0f + grow), 2.0f)));
      const float inX = std::fabs(p.x - 110.0f) - (100.0f + grow);
      const float inY = std::max(6.0f - grow - p.y, p.y - top - grow);
      return std::max(inX, inY);
    };
    c.Fill([&](Vec2 p) { return dome(p, 0.0f); }, kWoodDark);
    c.Fill([&](Vec2 p) { return dome(p, -7.0f); }, kWoodLight);
    c.Fill([](Vec2 p) { return Box(p, {110, 12}, {100, 7}, 3); }, kGoldDark);
    for (float x : {34.0f, 186.0f}) c.Fill([x](Vec2 p) { return Box(p, {x, 42}, {9, 34}, 3); }, kGold);
    c.Fill([](Vec2 p) { return Box(p, {110, 12}, {18, 10}, 4); }, kGold);
    return c.Done("Chest Lid");
  });
}

// The open chest's inside: a warm light rising out of it.
std::shared_ptr<engine::Sprite> ChestInside() {
  static std::shared_ptr<engine::Sprite> s;
  return Once(s, [] {
    Canvas c(200, 40);
    c.Fill([](Vec2 p) { return Box(p, {100, 20}, {94, 16}, 8); }, Color::FromBytes(60, 28, 10));
    // The light is strongest at (100, 24) and falls off evenly to an ellipse of 90 by 16. At (145,
    // 24) it is 0.5, and max stops it from going negative outside.
    c.Shade([](Vec2 p) { return std::max(0.0f, 1.0f - std::hypot((p.x - 100.0f) / 90.0f, (p.y - 24.0f) / 16.0f)); },
            Color::FromBytes(255, 232, 140));
    return c.Done("Chest Inside");
  });
}

// Key: 96 x 96, a bow with a hole, a shaft and two bits.
std::shared_ptr<engine::Sprite> Key(bool lit) {
  // Lit and unlit need a slot each, otherwise the state asked for first would be returned for
  // both.
  static std::shared_ptr<engine::Sprite> on, off;
  return Once(lit ? on : off, [lit] {
    Canvas c(96, 96);
    const Color body = lit ? kGold : Color::FromBytes(90, 96, 112);
    const Color edge = lit ? kGoldDark : Color::FromBytes(54, 58, 70);
    // The hole shrinks as the key grows, so the rim is even inside and out. With 1.5 the bow has
    // radius 21.5 and its hole 6.5; with -1.5 they are 18.5 and 9.5, which leaves 3 pixels of edge
    // color around the body.
    auto key = [](Vec2 p, float grow) {
      float d = Circle(p, {30, 62}, 20 + grow);
      d = std::min(d, Box(p, {58, 62}, {30 + grow, 6 + grow}, 2));
      d = std::min(d, Box(p, {78, 50}, {5 + grow, 9 + grow}, 1));
      d = std::min(d, Box(p, {66, 52}, {4 + grow, 7 + grow}, 1));
      return std::max(d, -Circle(p, {30, 62}, 8 - grow));
    };
    // Sampling 3 pixels higher draws the shadow 3 pixels lower, since y points up.
    c.Fill([&](Vec2 p) { return key({p.x, p.y + 3}, 1.5f); }, kShadow);
    c.Fill([&](Vec2 p) { return key(p, 1.5f); }, edge);
    c.Fill([&](Vec2 p) { return key(p, -1.5f); }, body);
    if (lit) c.Fill([](Vec2 p) { return Segment(p, {20, 70}, {28, 76}, 2.5f); }, Color::FromBytes(255, 246, 200));
    return c.Done(lit ? "Key Lit" : "Key Unlit");
  });
}

std::shared_ptr<engine::Sprite> Glow() {
  static std::shared_ptr<engine::Sprite> s;
  return Once(s, [] {
    Canvas c(128, 128);
    // The cosine makes eight rays around the center. `rays` swings between 0.1 and 1, so the last
    // factor stays between 0.395 and 0.8 and the gaps still glow. The first factor fades the light
    // to nothing at 64 pixels, short of the canvas corners.
    c.Shade([](Vec2 p) {
      const float r = std::hypot(p.x - 64.0f, p.y - 64.0f) / 64.0f;
      const float a = std::atan2(p.y - 64.0f, p.x - 64.0f);
      const float rays = 0.55f + 0.45f * std::cos(a * 8.0f);
      return std::max(0.0f, 1.0f - r) * (0.35f + 0.45f * rays);
    }, Color::FromBytes(255, 236, 150));
    return c.Done("Reward Glow");
  });
}

std::shared_ptr<engine::Sprite> Cash() {
  static std::shared_ptr<engine::Sprite> s;
  return Once(s, [] {
    Canvas c(128, 128);
    // A short stack of gold coins.
    for (int i = 0; i < 3; ++i) {
      // The coins sit at 34, 50 and 66, painted upwards, so each one overlaps the coin below.
      const float y = 34.0f + 16.0f * static_cast<float>(i);
      c.Fill([y](Vec2 p) { return Box(p, {64, y - 2}, {40, 12}, 11); }, kShadow);
      c.Fill([y](Vec2 p) { return Box(p, {64, y}, {40, 12}, 11); }, kGoldDark);
      c.Fill([y](Vec2 p) { return Box(p, {64, y + 3}, {36, 8}, 8); }, kGold);
    }
    c.Fill([](Vec2 p) { return Circle(p, {64, 88}, 30); }, kGoldDark);
    c.Fill([](Vec2 p) { return Circle(p, {64, 89}, 25); }, kGold);
    // A dollar sign pressed into the top coin.
    const Color mark = Color::FromBytes(170, 104, 10);
    c.Fill([](Vec2 p) { return Segment(p, {64, 70}, {64, 108}, 2.5f); }, mark);
    // Taking the absolute distance to a circle of radius 8 and subtracting 3 leaves a ring from 5
    // to 11. Adding 99 pushes a quarter of it outside the shape: here the lower right, in the next
    // ring the upper left. What remains of the two reads as an S.
    c.Fill([](Vec2 p) { return std::fabs(Circle(p, {64, 96}, 8)) - 3.0f + (p.x > 64 && p.y < 96 ? 99.0f : 0.0f); },
           mark);
    c.Fill([](Vec2 p) { return std::fabs(Circle(p, {64, 81}, 8)) - 3.0f + (p.x < 64 && p.y > 81 ? 99.0f : 0.0f); },
           mark);
    return c.Done("Cash");
  });
}

std::shared_ptr<engine::Sprite> RewardPicture(RewardType type) {
  switch (type) {
    case RewardType::Cash: return Cash();
    case RewardType::Length: return ShopArt::Icon("Long");
    case RewardType::Size: return ShopArt::Icon("Size");
    case RewardType::Power: return ShopArt::Icon("Power");
    case RewardType::Oil: return ShopArt::Icon("Oil");
  }
  // Reached only by a value that matches no case, so the caller still gets a picture.
  return Cash();
}

}  // namespace cubedig::ChestArt
