/*
 * Checks the frames the renderer builds without a window: instance and draw call counts, pass
 * contents, sorting, and the logged refusal to save a screenshot. The fixture installs the
 * renderer, then adds a camera and a 4 x 4 wall of cubes. Tests change the scene, tick the engine
 * and read the stats or the last frame; the numbers describe the last ticked frame, so a tick must
 * come between a change and its check. Sky and wall make two draw calls, the base for the other
 * totals. The demo test uses its own engine and scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/demo/RenderDemo.h"

namespace engine {
namespace {

// Headless runs build the same frames as windowed ones; only the drawing
// is dropped. These checks hold for both backends.
struct NullRenderer : ::testing::Test {
  Engine engine;
  Renderer* renderer = nullptr;
  CubeWallRenderer* wall = nullptr;
  std::vector<GameObject*> cubes;
  void SetUp() override {
    renderer = Renderer::Install(engine, {});
    ASSERT_TRUE(renderer);
    engine.CreateGameObject("Camera").AddComponent<Camera>().transform().SetPosition({0, 0, -10});
    GameObject& root = engine.CreateGameObject("Wall");
    wall = &root.AddComponent<CubeWallRenderer>();
    wall->picture = std::make_shared<Texture>(4, 4, Color::Red());
    for (int i = 0; i < 16; ++i) {
      GameObject& c = engine.CreateGameObject("Cube", &root.transform());
      c.transform().SetLocalPosition({static_cast<float>(i % 4), static_cast<float>(i / 4), 0.0f});
      // The UV is the centre of the cube's cell. Cube 6 is column 2, row 1, so it gets (2.5 / 4,
      // 1.5 / 4) = (0.625, 0.375).
      wall->AddCube(c.transform(), {(static_cast<float>(i % 4) + 0.5f) / 4.0f, (static_cast<float>(i / 4) + 0.5f) / 4.0f});
      cubes.push_back(&c);
    }
  }
  // Needs a ticked frame with a camera pass, since at(0) throws when there is none. Call it again
  // after each tick rather than keeping the reference.
  const CameraPass& Pass() { return renderer->lastFrame().passes.at(0); }
};

TEST_F(NullRenderer, HasAVirtualFullHdScreenAndDrawsNothing) {
  EXPECT_EQ(engine.screen().width(), 1920);
  EXPECT_EQ(engine.screen().height(), 1080);
  EXPECT_FALSE(renderer->drawsPixels());
  EXPECT_EQ(renderer->backendKind(), RenderBackendKind::Null);
  // Must exist before the call below, so that it catches the error.
  LogCapture log;
  EXPECT_FALSE(renderer->SaveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Screenshot: nothing is drawn without a window (headless run); /tmp/never.png not written"));
  EXPECT_FALSE(Renderer::Install(engine, {}));  // one renderer per engine
}

TEST_F(NullRenderer, TheWallIsOneDrawCallAndInactiveOrDestroyedCubesAreNotDrawn) {
  engine.Tick(1.0f / 60.0f);
  ASSERT_EQ(Pass().walls.size(), 1u);
  EXPECT_EQ(renderer->stats().instances, 16);
  EXPECT_EQ(renderer->stats().drawCalls, 2);  // sky + wall

  cubes[3]->SetActive(false);
  engine.Destroy(cubes[5]);
  engine.Tick(1.0f / 60.0f);  // destruction happens at the end of this frame
  // 16 less the deactivated cube; the destroyed one still counts in this frame.
  EXPECT_EQ(renderer->stats().instances, 15);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(renderer->stats().instances, 14);
  EXPECT_EQ(renderer->stats().drawCalls, 2);

  cubes[3]->SetActive(true);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(renderer->stats().instances, 15);

  // A hidden wall object hides all its cubes; the component comes back
  // with the object.
  wall->gameObject().SetActive(false);
  engine.Tick(1.0f / 60.0f);
  EXPECT_TRUE(Pass().walls.empty());
  // Only the sky remains: a hidden wall costs no draw call.
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  wall->gameObject().SetActive(true);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(renderer->stats().instances, 15);
}

TEST_F(NullRenderer, ALooseCubeCarriesItsUvAndItsOwnTransform) {
  // Builds the instances once with the cubes in place, so the second tick has to pick up the
  // changes to an existing wall.
  engine.Tick(1.0f / 60.0f);
  // Leaving the parent does not take the cube out of the wall: the count stays 16 and the cube
  // keeps slot 6.
  cubes[6]->transform().SetParent(nullptr);
  cubes[6]->transform().SetPosition({7.0f, -2.0f, -1.0f});
  cubes[6]->transform().SetEulerAngles({30.0f, 45.0f, 0.0f});
  wall->SetUv(7, {0.9f, 0.1f});
  engine.Tick(1.0f / 60.0f);
  const auto& inst = wall->instances();
  ASSERT_EQ(inst.size(), 16u);
  const Mat4& m = cubes[6]->transform().localToWorldMatrix();
  EXPECT_FLOAT_EQ(inst[6].row0[3], 7.0f);
  EXPECT_FLOAT_EQ(inst[6].row1[3], -2.0f);
  EXPECT_FLOAT_EQ(inst[6].row2[3], -1.0f);
  // The instance stores rows while Mat4 is indexed by column first. The two-axis rotation makes
  // the matrix asymmetric, so a transposed copy would fail here.
  EXPECT_FLOAT_EQ(inst[6].row0[1], m[1][0]);
  EXPECT_FLOAT_EQ(inst[6].u, (2.5f) / 4.0f);  // unchanged UV moves with the cube
  EXPECT_FLOAT_EQ(inst[7].u, 0.9f);
  EXPECT_FLOAT_EQ(inst[7].v, 0.1f);
  // Valid indices are 0 to 15; 16 is the first one past the end.
  EXPECT_THROW(wall->SetUv(16, {0, 0}), std::out_of_range);
}

TEST_F(NullRenderer, MeshesSortAndLayersCull) {
  auto mesh = Primitives::Box();
  auto opaque = Material::Lit(Color::White());
  auto glass = Material::Unlit(Color(1, 1, 1, 0.5f));
  glass->blend = BlendMode::Alpha;
  auto add = [&](const char* name, Vec3 pos, std::shared_ptr<Material> mat, int layer) {
    GameObject& go = engine.CreateGameObject(name);
    go.AddComponent<MeshFilter>(mesh);
    go.AddComponent<MeshRenderer>(mat);
    go.transform().SetPosition(pos);
    go.SetLayer(layer);
    return &go;
  };
  // The near pane is added first on purpose: plain creation order would fail the far-first check
  // below.
  add("near glass", {0, 0, 1}, glass, 0);
  add("far glass", {0, 0, 20}, glass, 0);
  add("solid", {0, 0, 5}, opaque, 0);
  add("hidden layer", {0, 0, 5}, opaque, 5);
  // Every layer bit is set except bit 5, the layer of the last object.
  engine.FindObjectOfType<Camera>()->cullingMask = ~(1u << 5);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(Pass().opaque.size(), 1u);
  ASSERT_EQ(Pass().transparent.size(), 2u);
  // With the camera at z = -10 the panes lie 30 and 11 units ahead along z.
  EXPECT_GT(Pass().transparent[0].viewDepth, Pass().transparent[1].viewDepth);  // far first
  // Sky, wall and three meshes; the culled object adds nothing.
  EXPECT_EQ(renderer->stats().drawCalls, 1 + 1 + 3);
}

TEST_F(NullRenderer, OverlayIsAskedForEachFrameAtScreenSize) {
  UiDrawList list;
  list.vertices = {{0, 0, 0, 0, 255, 255, 255, 255}, {10, 0, 1, 0, 255, 255, 255, 255}, {0, 10, 0, 1, 255, 255, 255, 255}};
  list.indices = {0, 1, 2};
  list.commands.push_back({nullptr, 0, 3, false, {}, false});
  int calls = 0, w = 0, h = 0;
  // The callback captures locals by reference and returns the address of list, so they must
  // outlive the frames run below.
  renderer->SetOverlaySource([&](int width, int height) -> const UiDrawList* {
    ++calls;
    w = width;
    h = height;
    return &list;
  });
  engine.RunFrames(3, 1.0f / 60.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  // Compares addresses: the frame refers to the caller's list and holds no copy of it.
  EXPECT_EQ(renderer->lastFrame().overlay, &list);
  EXPECT_EQ(renderer->stats().drawCalls, 3);  // sky, wall, overlay
}

// The demo scene builds headless too: the full 80 x 80 picture minus its
// transparent corners, and the dug-out cells inactive.
TEST(RenderDemo, BuildsTheWallHeadless) {
  Engine engine;
  Renderer* renderer = Renderer::Install(engine, {});
  demo::RegisterRenderDemo(engine);
  engine.LoadSceneImmediate(demo::kRenderDemoScene);
  engine.Tick(1.0f / 60.0f);
  auto picture = demo::MakeDemoPicture();
  int opaque = 0, dug = 0;
  for (int y = 0; y < demo::kWallSize; ++y)
    for (int x = 0; x < demo::kWallSize; ++x)
      if (picture->GetPixel(x, y).a > 0.5f) {
        // Recounts the expected cubes from the picture itself, so the instance total is checked
        // against a separate source.
        ++opaque;
        dug += demo::IsDugOut(x, y);
      }
  EXPECT_LT(opaque, 6400);
  // Without a dug-out cell the instance check below would not show that inactive cubes are left
  // out.
  EXPECT_GT(dug, 0);
  EXPECT_EQ(renderer->stats().instances, opaque - dug);
  EXPECT_EQ(picture->GetPixel(0, 0).a, 0.0f);
  EXPECT_EQ(picture->GetPixel(79, 79).a, 0.0f);
}

}  // namespace
}  // namespace engine
