// The paint canvas: the round pen's coverage, strokes between far-apart
// samples, the rectangles it hands the renderer, and the screen mapping.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PaintCanvas.h"

namespace engine {
namespace {

uint8_t Alpha(const PaintCanvas& c, int x, int y) {
  return c.texture()->pixels()[(static_cast<size_t>(y) * c.width() + x) * 4 + 3];
}

// The distance from a pixel centre to segment ab.
float Distance(int x, int y, Vec2 a, Vec2 b) {
  const Vec2 p(x + 0.5f, y + 0.5f);
  const Vec2 d = b - a;
  const float len2 = d.x * d.x + d.y * d.y;
  float t = len2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const Vec2 q = a + d * t - p;
  return std::sqrt(q.x * q.x + q.y * q.y);
}

TEST(PaintCanvas, StartsTransparentWithARedPenOfTen) {
  PaintCanvas c(64, 48);
  EXPECT_EQ(c.PaintedPixelCount(), 0);
  EXPECT_EQ(c.penWidth(), 10);
  EXPECT_EQ(c.penColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(c.texture()->GetPixel(10, 10), Color::Clear());
}

TEST(PaintCanvas, SegmentsPaintExactlyThePixelsWithinHalfThePenWidth) {
  struct Case {
    const char* name;
    Vec2 a, b;
    int width;
  };
  const Case cases[] = {
      {"dot", {30.0f, 30.0f}, {30.0f, 30.0f}, 9},
      {"horizontal", {5.0f, 20.0f}, {55.0f, 20.0f}, 6},
      {"vertical", {32.0f, 3.0f}, {32.0f, 60.0f}, 5},
      {"diagonal", {4.3f, 7.9f}, {58.1f, 51.2f}, 11},
      {"steep off-grid", {20.25f, 2.5f}, {23.75f, 61.0f}, 25},
      {"thin", {1.0f, 1.0f}, {62.0f, 40.0f}, 1},
      {"past the edge", {-20.0f, 10.0f}, {90.0f, 70.0f}, 14},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PaintCanvas c(64, 64);
    c.SetPenWidth(k.width);
    c.PaintSegment(k.a, k.b);
    const float r = 0.5f * static_cast<float>(k.width);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float dist = Distance(x, y, k.a, k.b);
        // Pixel centres on the very rim may go either way in float.
        if (std::abs(dist - r) < 1e-3f) continue;
        ASSERT_EQ(Alpha(c, x, y) != 0, dist < r) << "pixel " << x << "," << y << " at " << dist;
      }
  }
}

TEST(PaintCanvas, AFastStrokeLeavesNoGapBetweenItsSamples) {
  // Three samples a whole canvas apart: one per frame of a quick flick.
  PaintCanvas c(200, 200);
  c.SetPenWidth(5);
  c.BeginStroke({10, 10});
  c.StrokeTo({190, 190});
  c.StrokeTo({190, 10});
  c.EndStroke();
  for (int i = 10; i < 190; ++i) {
    EXPECT_NE(Alpha(c, i, i), 0) << "diagonal at " << i;
    EXPECT_NE(Alpha(c, 190, i), 0) << "vertical at " << i;
  }
  // A new stroke does not join the last one's end.
  c.BeginStroke({10, 100});
  c.EndStroke();
  EXPECT_EQ(Alpha(c, 100, 150), 0);
}

TEST(PaintCanvas, PenIsAlwaysOpaqueAndResetClearsEverything) {
  PaintCanvas c(32, 32);
  c.SetPenColor(Color(0.2f, 0.4f, 0.6f, 0.1f));
  EXPECT_FLOAT_EQ(c.penColor().a, 1.0f);
  c.SetPenWidth(0);
  EXPECT_EQ(c.penWidth(), 1);
  c.SetPenWidth(8);
  c.PaintSegment({4, 4}, {28, 28});
  const Color p = c.texture()->GetPixel(16, 16);
  EXPECT_EQ(p, Color::FromBytes(51, 102, 153, 255));
  c.Reset();
  EXPECT_EQ(c.PaintedPixelCount(), 0);
  for (uint8_t v : c.texture()->pixels()) ASSERT_EQ(v, 0);
}

TEST(PaintCanvas, OnlyTheTouchedRectangleIsPendingForTheRenderer) {
  PaintCanvas c(100, 100);
  Texture& t = *c.texture();
  Texture::Region r;
  // Fresh texture: nothing on the GPU yet, everything goes.
  EXPECT_FALSE(t.PendingRegion(0, r));
  // The renderer took version v.
  const uint64_t v = t.version();
  t.MarkUploaded();
  c.SetPenWidth(4);
  c.PaintSegment({10, 10}, {20, 10});
  c.PaintSegment({50, 60}, {50, 60});
  ASSERT_TRUE(t.PendingRegion(v, r));
  EXPECT_EQ(r.x, 8);
  EXPECT_EQ(r.y, 8);
  EXPECT_EQ(r.x + r.width, 52);
  EXPECT_EQ(r.y + r.height, 62);
  // A copy older than the region's start, or a whole-texture change, sends all.
  EXPECT_FALSE(t.PendingRegion(v - 1, r));
  c.Reset();
  EXPECT_FALSE(t.PendingRegion(v, r));
  // A stroke wholly outside the canvas changes nothing.
  const uint64_t before = t.version();
  c.PaintSegment({-50, -50}, {-40, -45});
  EXPECT_EQ(t.version(), before);
}

TEST(PaintCanvas, ScreenPointsMapThroughTheCameraOntoTheQuad) {
  Engine engine;
  engine.screen().ReportSize(1920, 1080, false);
  // A canvas lying face up, seen from straight above by an orthographic
  // camera: screen right is canvas +x, screen up canvas +y.
  GameObject& quadGo = engine.CreateGameObject("Quad");
  quadGo.transform().SetPosition({1.0f, 0.0f, 2.0f});
  quadGo.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  quadGo.transform().SetLocalScale({8.0f, 8.0f, 1.0f});
  GameObject& camGo = engine.CreateGameObject("Camera");
  auto& cam = camGo.AddComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 5.0f;
  camGo.transform().SetPosition({1.0f, 10.0f, 2.0f});
  camGo.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  PaintCanvas canvas(800, 800);
  const float w = static_cast<float>(cam.pixelWidth()), h = static_cast<float>(cam.pixelHeight());
  const float unit = h / 10.0f;  // screen pixels per world unit
  struct Case {
    const char* name;
    Vec2 screen;
    bool hits;
    Vec2 pixel;
  };
  const Case cases[] = {
      {"centre", {w / 2, h / 2}, true, {400, 400}},
      {"up and right", {w / 2 + 2 * unit, h / 2 + 3 * unit}, true, {600, 700}},
      {"down and left", {w / 2 - 3 * unit, h / 2 - 1 * unit}, true, {100, 300}},
      {"beside the canvas", {w / 2 + 4.5f * unit, h / 2}, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Vec2 p;
    ASSERT_EQ(canvas.ScreenToCanvas(cam, k.screen, quadGo.transform(), p), k.hits);
    if (!k.hits) continue;
    EXPECT_NEAR(p.x, k.pixel.x, 0.5f);
    EXPECT_NEAR(p.y, k.pixel.y, 0.5f);
  }
  // Beyond the edges on request: the stroke runs on off the canvas.
  Vec2 off;
  ASSERT_TRUE(canvas.ScreenToCanvas(cam, {w / 2 + 5 * unit, h / 2}, quadGo.transform(), off, true));
  EXPECT_NEAR(off.x, 900.0f, 0.5f);
  EXPECT_NEAR(off.y, 400.0f, 0.5f);
  // A ray along the quad's plane never meets it.
  Vec2 p;
  EXPECT_FALSE(PaintCanvas::RayToCanvas(Ray({1, 0, -10}, {0, 0, 1}), quadGo.transform(), 800, 800, p));
  // Nor one pointing away from it.
  EXPECT_FALSE(PaintCanvas::RayToCanvas(Ray({1, 10, 2}, {0, 1, 0}), quadGo.transform(), 800, 800, p));
}

}  // namespace
}  // namespace engine
