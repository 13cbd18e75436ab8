#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/demo/RenderDemo.h"

namespace engine {
namespace {

// Renders the demo scene in a real window (run under xvfb-run on machines
// without a display) and checks what lands where. Colours are compared by
// which reference colour they are nearest to, so the checks do not depend
// on the exact shading.
struct DemoScreenshot : ::testing::Test {
  Engine engine;
  Renderer* renderer = nullptr;
  std::shared_ptr<Texture> shot;
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display to open a window on; run under xvfb-run -a -s \"-screen 0 1920x1080x24\"";
    RendererOptions options;
    options.backend = RenderBackendKind::OpenGL;
    options.width = 1280;
    options.height = 720;
    options.vSyncCount = 0;
    options.resizable = false;
    std::string error;
    renderer = Renderer::Install(engine, options, &error);
    if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 window could be made: " << error;
    demo::RegisterRenderDemo(engine);
    engine.LoadSceneImmediate(demo::kRenderDemoScene);
    engine.RunFrames(10, 1.0f / 60.0f);
    shot = renderer->CaptureFrame();
    ASSERT_TRUE(shot);
  }
  // The screenshot pixel where a world point is drawn (both have their
  // origin at the bottom-left).
  Color At(const Vec3& world) {
    Vec3 s = Camera::main(engine)->WorldToScreenPoint(world);
    return shot->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

struct Ref {
  const char* name;
  Color color;
};
const Ref kRefs[] = {
    {"sun", Color::FromBytes(255, 210, 60)},   {"roof", Color::FromBytes(211, 47, 47)},
    {"lake", Color::FromBytes(30, 136, 229)},  {"hill", Color::FromBytes(46, 125, 50)},
    {"sky", Color::FromBytes(170, 210, 248)},  {"floor", Color::FromBytes(214, 196, 160)},
    {"capsule", Color::FromBytes(142, 36, 170)}, {"cylinder", Color::FromBytes(0, 137, 123)},
};

std::string Nearest(const Color& c) {
  const char* best = "";
  float bestD = 1e9f;
  for (const Ref& r : kRefs) {
    // Compare chromaticity and a little brightness: lighting scales colour.
    float sc = c.r + c.g + c.b + 1e-3f, sr = r.color.r + r.color.g + r.color.b;
    float d = std::pow(c.r / sc - r.color.r / sr, 2.0f) + std::pow(c.g / sc - r.color.g / sr, 2.0f) +
              std::pow(c.b / sc - r.color.b / sr, 2.0f) + 0.02f * std::pow(sc / 3.0f - sr / 3.0f, 2.0f);
    if (d < bestD) {
      bestD = d;
      best = r.name;
    }
  }
  return best;
}

TEST_F(DemoScreenshot, WallPrimitivesAndEmptyCornersAreWhereTheSceneSaysAndSavesAsPng) {
  struct Probe {
    const char* what;
    Vec3 world;
    const char* expected;
  };
  int count = 0;
  const demo::Primitive* prims = demo::Primitives(&count);
  ASSERT_EQ(count, 5);
  const Probe probes[] = {
      {"sun cube", demo::CubePosition(60, 56), "sun"},
      {"roof cube", demo::CubePosition(20, 28), "roof"},
      {"lake cube", demo::CubePosition(60, 5), "lake"},
      {"back hill cube", demo::CubePosition(70, 30), "hill"},
      {"sky cube", demo::CubePosition(20, 45), "sky"},
      // A transparent corner of the picture has no cube: the floor shows.
      {"empty corner", demo::CubePosition(0, 0), "floor"},
      {"capsule", prims[2].position, "capsule"},
      {"cylinder", prims[3].position, "cylinder"},
  };
  for (const Probe& p : probes) {
    Color c = At(p.world);
    EXPECT_EQ(Nearest(c), p.expected) << p.what << " reads " << c.r << " " << c.g << " " << c.b;
  }
  // Lit, not flat: the sun's cubes are neither black nor blown out.
  Color sun = At(demo::CubePosition(60, 56));
  EXPECT_GT(sun.r, 0.6f);
  EXPECT_LT(sun.b, 0.7f);

  // The whole wall is one draw call: sky, five primitives and the floor,
  // the wall, the dust.
  EXPECT_EQ(renderer->stats().drawCalls, 1 + 6 + 1 + 1);
  EXPECT_GT(renderer->stats().instances, 6000);

  const std::string path = (std::filesystem::temp_directory_path() / "cubedig_render_demo.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  std::string error;
  auto back = Texture::LoadFile(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 1280);
  EXPECT_EQ(back->height(), 720);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
