// Every skin side by side in a real window (run under xvfb-run on machines
// without a display): head, a piece of its arm and its drone, lit as in
// the game. Each look must show up on screen; the pictures are kept in the
// temp directory (cubedig_skins.png, cubedig_skins_front.png,
// cubedig_skin_icons.png) to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/skins/SkinArmPaint.h"
#include "game/skins/SkinDrone.h"
#include "game/skins/SkinHead.h"
#include "game/skins/SkinIcon.h"

namespace cubedig::testing {
namespace {

using engine::Vec3;

// Stations stand five to a row, and the 2.0f subtracted in SetUp is the middle column, so the two
// change together. Skin 7 falls in column 2 of the lower row: x = (2 - 2) * 2.75 = 0, y = -3.1.
constexpr int kColumns = 5;

// Hangs one mesh under a parent; position, turn and scale are all local to that parent. The mesh
// and material pointers come in by value and are moved into the components, so nothing is held
// here afterwards.
engine::GameObject& Part(engine::Engine& e, engine::Transform& parent, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> m, Vec3 pos, Vec3 scale, Vec3 euler = Vec3(0.0f)) {
  engine::GameObject& go = e.CreateGameObject("Arm part", &parent);
  go.transform().SetLocalPosition(pos);
  go.transform().SetLocalEulerAngles(euler);
  go.transform().SetLocalScale(scale);
  go.AddComponent<engine::MeshFilter>(std::move(mesh));
  go.AddComponent<engine::MeshRenderer>(std::move(m));
  return go;
}

// The last arm segment as the arm builds it (beam, pin, ram), ending in the
// head's knuckle, dressed in the skin's arm paint.
void ArmStub(engine::Engine& e, engine::Transform& station, const Item& skin) {
  const ArmPaint paint = SkinArmPaint(skin);
  engine::GameObject& seg = e.CreateGameObject("Segment", &station);
  // Puts the beam's upper end on the station's origin. Half the length is 0.875, which at 45
  // degrees reaches 0.619 along x and y, and that cancels the -0.62 offset. A new length or angle
  // needs a new offset, or the arm no longer meets the head.
  seg.transform().SetLocalPosition({-0.62f, -0.62f, 0.0f});
  seg.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  constexpr float length = 1.75f, thick = 0.26f;
  Part(e, seg.transform(), engine::Primitives::Box(), paint.CylindarMaterial, Vec3(0.0f), {length, thick, thick});
  Part(e, seg.transform(), engine::Primitives::Cylinder(16), paint.JointOuter, {-length * 0.5f, 0, 0},
       {thick * 1.15f, thick * 1.3f, thick * 1.15f}, {90, 0, 0});
  // The quarter turn about Z lays the ram's local Y, the axis scaled to length * 0.35, along the
  // beam.
  Part(e, seg.transform(), engine::Primitives::Cylinder(12), paint.JointCenter, {0, thick * 0.55f, 0},
       {thick * 0.3f, length * 0.35f, thick * 0.3f}, {0, 0, 90});
  // Parented to the station and not to the segment, so the knuckle takes none of the 45 degree
  // tilt and stays centred where the head is built.
  Part(e, station, engine::Primitives::Sphere(16, 10), paint.JointOuter, Vec3(0.0f), {0.6f, 0.6f, 1.2f});
}

// The engine owns the objects; heads and stations only point at them. Both are filled in the order
// of skins, so one index names the same look in all three.
struct SkinLineUp : ::testing::Test {
  engine::Engine engine;
  engine::Renderer* renderer = nullptr;
  std::vector<ItemRef> skins;
  std::vector<engine::GameObject*> heads, stations;

  void SetUp() override {
    // A skip here also keeps the test body from running, which matters because renderer would
    // still be null there. A machine without a display, or without a usable OpenGL, therefore
    // reports a skip and not a failure.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display to open a window on; run under xvfb-run -a -s \"-screen 0 1920x1080x24\"";
    engine::RendererOptions options;
    options.backend = engine::RenderBackendKind::OpenGL;
    // The pixel square and the threshold in the test are chosen for this size and camera, so a
    // change of width, height or field of view means working them out again.
    options.width = 1280;
    options.height = 720;
    options.vSyncCount = 0;
    options.resizable = false;
    std::string error;
    renderer = engine::Renderer::Install(engine, options, &error);
    if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 window could be made: " << error;
    for (const ItemRef& item : ItemCatalogue::Default())
      if (item->ItemType == ItemType::Skin) skins.push_back(item);
    // Two full rows of five are the least expected; with fewer, the fatal check ends the set-up
    // and the test does not run.
    ASSERT_GE(skins.size(), 10u);

    engine::GameObject& camGo = engine.CreateGameObject("Main Camera");
    camGo.SetTag("MainCamera");
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.fieldOfView = 34.0f;
    camGo.transform().SetPosition({5.5f, 2.6f, -15.0f});
    camGo.transform().LookAt({0.2f, -1.2f, 0.6f});
    engine::GameObject& sun = engine.CreateGameObject("Directional Light");
    sun.AddComponent<engine::Light>().intensity = 0.95f;
    sun.transform().SetEulerAngles({42.0f, 28.0f, 0.0f});

    for (size_t i = 0; i < skins.size(); ++i) {
      const float x = (static_cast<float>(i % kColumns) - 2.0f) * 2.75f;
      const float y = i < kColumns ? 0.9f : -3.1f;
      engine::GameObject& station = engine.CreateGameObject(skins[i]->ID);
      station.transform().SetPosition({x, y, 0.0f});
      ArmStub(engine, station.transform(), *skins[i]);
      // The head gets no position of its own, so it sits at the station's origin together with the
      // knuckle.
      engine::GameObject& head = engine.CreateGameObject("Head", &station.transform());
      BuildSkinHead(head, *skins[i]);
      engine::GameObject& drone = engine.CreateGameObject("Drone", &station.transform());
      drone.transform().SetLocalPosition({0.9f, 1.45f, 0.3f});
      drone.transform().SetLocalScale(Vec3(0.8f));
      BuildSkinDrone(drone, *skins[i]);
      heads.push_back(&head);
      stations.push_back(&station);
    }
  }
};

// How many pixels inside a square around a point differ between two shots.
int Changed(const engine::Texture& a, const engine::Texture& b, Vec3 screen, int half) {
  // The square is half open, 2 * half pixels a side, so half = 40 looks at 80 * 80 = 6400 pixels.
  // The bounds come from a alone, so b must be at least as large.
  int n = 0;
  for (int y = static_cast<int>(screen.y) - half; y < static_cast<int>(screen.y) + half; ++y)
    for (int x = static_cast<int>(screen.x) - half; x < static_cast<int>(screen.x) + half; ++x) {
      // Pixels off the picture are passed over and count as unchanged, so a head partly off screen
      // scores lower.
      if (x < 0 || y < 0 || x >= a.width() || y >= a.height()) continue;
      const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      // The three channel differences are summed and alpha is ignored: 0.01 in each gives 0.03 and
      // is not counted, 0.03 in each gives 0.09 and is.
      if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.06f) ++n;
    }
  return n;
}

TEST_F(SkinLineUp, EveryHeadShowsOnScreenAroundItsKnuckle) {
  engine.RunFrames(12, 1.0f / 60.0f);
  // Kept from before the camera moves; it is later compared with a shot from the same place in
  // which only the heads are switched off.
  auto shot = renderer->CaptureFrame();
  ASSERT_TRUE(shot);
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  ASSERT_TRUE(renderer->SaveScreenshot((dir / "cubedig_skins.png").string()));

  // As the game shows them: straight on from in front of the wall.
  auto* camera = engine::Camera::main(engine);
  const engine::Vec3 quarter = camera->transform().position();
  const engine::Quat quarterTurn = camera->transform().rotation();
  camera->transform().SetPosition({0.0f, -1.0f, -16.5f});
  camera->transform().LookAt({0.0f, -1.0f, 0.0f});
  engine.RunFrames(1, 1.0f / 60.0f);
  ASSERT_TRUE(renderer->SaveScreenshot((dir / "cubedig_skins_front.png").string()));
  // The comparison works pixel by pixel, so the camera must be back exactly where the first shot
  // was taken, or the whole background would count as change.
  camera->transform().SetPositionAndRotation(quarter, quarterTurn);

  // Arms and drones stay on, so that a head is not passed on the strength of the parts around it.
  for (auto* h : heads) h->SetActive(false);
  engine.RunFrames(1, 1.0f / 60.0f);
  auto bare = renderer->CaptureFrame();
  ASSERT_TRUE(bare);
  auto* cam = engine::Camera::main(engine);
  for (size_t i = 0; i < heads.size(); ++i) {
    SCOPED_TRACE(skins[i]->ID);
    const Vec3 centre = cam->WorldToScreenPoint(heads[i]->transform().TransformPoint({0.0f, 0.0f, 0.85f}));
    // A head covers a good part of the square it turns in, and none of it
    // leaks into the next station's.
    const int changed = Changed(*shot, *bare, centre, 40);
    // In whole numbers 40 * 40 * 4 / 5 is 1280, a fifth of the 6400 pixels looked at.
    EXPECT_GT(changed, 40 * 40 * 4 / 5) << changed;
  }

  // The shop pictures, heads above drones, for the same eyes.
  const int n = static_cast<int>(skins.size());
  engine::Texture sheet(kSkinIconSize * n, kSkinIconSize * 2, engine::Color(0.93f, 0.95f, 0.98f));
  for (int i = 0; i < n; ++i) {
    auto head = SkinIcon(*skins[static_cast<size_t>(i)]), drone = SkinDroneIcon(*skins[static_cast<size_t>(i)]);
    for (int y = 0; y < kSkinIconSize; ++y)
      for (int x = 0; x < kSkinIconSize; ++x) {
        // Lays c over the sheet by its alpha: 0 leaves the sheet as it was, 1 replaces it, and
        // 0.13 over 0.93 at alpha 0.5 gives 0.53. The result is written opaque.
        auto blend = [&](const engine::Color& c, int sy) {
          const engine::Color under = sheet.GetPixel(i * kSkinIconSize + x, sy);
          sheet.SetPixel(i * kSkinIconSize + x, sy,
                         {under.r + (c.r - under.r) * c.a, under.g + (c.g - under.g) * c.a,
                          under.b + (c.b - under.b) * c.a, 1.0f});
        };
        // The head's rows are shifted by one icon height and the drone's are not, so both pictures
        // of a skin share a column without overlapping.
        blend(head->texture->GetPixel(x, y), kSkinIconSize + y);
        blend(drone->texture->GetPixel(x, y), y);
      }
  }
  EXPECT_TRUE(sheet.SavePng((dir / "cubedig_skin_icons.png").string()));
}

}  // namespace
}  // namespace cubedig::testing
