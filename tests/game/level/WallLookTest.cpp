// The wall's look: intact cubes drawn square in their cells, the dim
// picture behind them, and nothing of it in a game that draws no pixels.

#include <cstdlib>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/level/Map.h"
#include "game/level/WallLook.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig {
namespace {

using testing::Picture;
using testing::Preset;

class WallLookTest : public testing::World {
 protected:
  // The picture has a clear 10 x 10 corner (no cubes there).
  void Build() {
    AddGameManager();
    LevelPresetSet set;
    set.main = {Preset("corner", Picture([](int x, int y) { return x >= 10 || y >= 10; }))};
    AddWall(set);
    e.RunFrames(2, 0.02f);
    look = wall->GetComponent<WallLook>();
    cubes = wall->gameObject().GetComponent<engine::CubeWallRenderer>();
  }
  WallLook* look = nullptr;
  engine::CubeWallRenderer* cubes = nullptr;
};

TEST_F(WallLookTest, AGameWithoutPixelsBuildsNoneOfIt) {
  engine::RendererOptions ro;
  ro.buildFramesWithoutPixels = false;
  ASSERT_NE(engine::Renderer::Install(e, ro), nullptr);
  Build();
  ASSERT_NE(look, nullptr);
  ASSERT_NE(cubes, nullptr);
  EXPECT_EQ(look->backing(), nullptr);
  EXPECT_EQ(e.Find("ContactShadow"), nullptr);
  for (int k = 0; k < cubes->cubeCount(); ++k) ASSERT_FALSE(cubes->resting(k)) << k;
}

TEST_F(WallLookTest, IntactCubesRestSquareAndThePictureShowsBehindThem) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "needs a display (xvfb-run)";
  engine::RendererOptions ro;
  ro.backend = engine::RenderBackendKind::OpenGL;
  ro.width = 320;
  ro.height = 180;
  ro.vSyncCount = 0;
  std::string error;
  ASSERT_NE(engine::Renderer::Install(e, ro, &error), nullptr) << error;
  Build();
  ASSERT_NE(cubes, nullptr);
  ASSERT_NE(look->backing(), nullptr);
  EXPECT_TRUE(look->backing()->gameObject().activeSelf());
  EXPECT_EQ(look->backing()->material().mainTexture, cubes->picture);

  const int g = LevelWall::kGridSize;
  int intact = 0;
  for (int k = 0; k < cubes->cubeCount(); ++k) {
    const bool shown = k % g >= 10 || k / g >= 10;
    ASSERT_EQ(cubes->resting(k), shown) << "cell " << k % g << ", " << k / g;
    intact += shown ? 1 : 0;
  }
  // Square in their cells, the cubes cover each other: inside the picture
  // only the front is drawn, so the face list is about one entry a cube.
  cubes->BuildInstances();
  EXPECT_EQ(cubes->visibleCubeCount(), intact);
  EXPECT_LT(cubes->faces().size(), static_cast<size_t>(intact) * 11 / 10);
  EXPECT_EQ(cubes->openFaces(40 + g * 40), engine::kCubeFacePosZ | engine::kCubeFaceNegZ);

  // A cube that moves (knocked loose) is drawn as it stands from then on,
  // and its neighbours show their sides again.
  engine::Transform& loose = *wall->Map()->transform().GetChild(40 + g * 40);
  loose.SetLocalPosition(loose.localPosition() + engine::Vec3(0, 0, -3));
  EXPECT_FALSE(cubes->resting(40 + g * 40));
  EXPECT_TRUE(cubes->resting(41 + g * 40));
  cubes->BuildInstances();
  EXPECT_EQ(cubes->openFaces(40 + g * 40), engine::kAllCubeFaces);
  EXPECT_NE(cubes->openFaces(41 + g * 40) & (engine::kCubeFacePosX | engine::kCubeFaceNegX), 0);

  // A new picture: the cubes settle again and the backing takes it.
  wall->ResetCubes();
  wall->LevelChosen(1, Preset("full"));
  e.RunFrames(1, 0.02f);
  EXPECT_TRUE(cubes->resting(0));
  EXPECT_TRUE(cubes->resting(40 + g * 40));
  EXPECT_EQ(look->backing()->material().mainTexture, cubes->picture);
}

}  // namespace
}  // namespace cubedig
