// Which faces of a wall reach the GPU: a face is dropped only when a cube of
// the same size and orientation sits right against it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CubeWallRenderer.h"

namespace engine {
namespace {

constexpr uint8_t X = kCubeFacePosX | kCubeFaceNegX, Y = kCubeFacePosY | kCubeFaceNegY,
                  Z = kCubeFacePosZ | kCubeFaceNegZ;

// A 5 x 3 wall of unit cubes, cell (x, y) at index y * 5 + x; (1, 1) is dug
// out (inactive) and (3, 1) has come loose: pulled forward and turned.
struct WallFaces : ::testing::Test {
  static constexpr int kW = 5, kH = 3;
  Engine engine;
  GameObject* root = nullptr;
  CubeWallRenderer* wall = nullptr;
  std::vector<GameObject*> cubes;
  void SetUp() override {
    root = &engine.CreateGameObject("Wall");
    wall = &root->AddComponent<CubeWallRenderer>();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        GameObject& c = engine.CreateGameObject("Cube", &root->transform());
        c.transform().SetLocalPosition(Rest(x, y));
        wall->AddCube(c.transform(), {0.5f, 0.5f});
        cubes.push_back(&c);
      }
    Cell(1, 1).SetActive(false);
    Cell(3, 1).transform().SetLocalPosition({3.2f, 0.6f, -1.5f});
    Cell(3, 1).transform().SetLocalEulerAngles({20.0f, 35.0f, 0.0f});
    wall->BuildInstances();
  }
  static Vec3 Rest(int x, int y) { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }
  GameObject& Cell(int x, int y) { return *cubes[static_cast<size_t>(y * kW + x)]; }
  uint8_t Open(int x, int y) const { return wall->openFaces(y * kW + x); }
  // The axes listed for a cube in the face list, as "axis:+-" strings.
  std::vector<std::string> Entries(int x, int y) const {
    std::vector<std::string> out;
    for (const WallFace& f : wall->faces())
      if (f.cube() == y * kW + x)
        out.push_back(std::to_string(f.axis()) + ":" + (f.positiveOpen() ? "+" : "") + (f.negativeOpen() ? "-" : ""));
    return out;
  }
};

TEST_F(WallFaces, SidesShowOnlyAtEdgesHolesAndLooseNeighbours) {
  struct Case {
    int x, y;
    uint8_t open;
    const char* why;
  };
  const Case cases[] = {
      {0, 0, Z | kCubeFaceNegX | kCubeFaceNegY, "bottom-left corner: outer sides"},
      {2, 0, Z | kCubeFaceNegY, "bottom edge, under an intact cube"},
      {1, 0, Z | Y, "under the hole"},
      {2, 2, Z | kCubeFacePosY, "top edge, above an intact cube"},
      {1, 2, Z | Y, "above the hole"},
      {3, 2, Z | Y, "above the loose cube's empty place"},
      {2, 1, Z | X, "between the hole and the loose cube"},
      {4, 1, Z | X, "right edge, beside the loose cube's place"},
      {3, 1, kAllCubeFaces, "the loose cube itself"},
      {1, 1, 0, "the dug-out cube is not drawn"},
  };
  for (const Case& c : cases) EXPECT_EQ(Open(c.x, c.y), c.open) << c.why;

  // The list carries one entry per axis with an open side: an intact cube
  // is a single front/back entry, the loose cube all three axes.
  EXPECT_EQ(Entries(2, 0), (std::vector<std::string>{"1:-", "2:+-"}));
  EXPECT_EQ(Entries(2, 1), (std::vector<std::string>{"0:+-", "2:+-"}));
  EXPECT_EQ(Entries(3, 1), (std::vector<std::string>{"0:+-", "1:+-", "2:+-"}));
  EXPECT_TRUE(Entries(1, 1).empty());
  EXPECT_EQ(wall->visibleCubeCount(), kW * kH - 1);
}

TEST_F(WallFaces, CoverFollowsCubesThatMoveBackAndComeBack) {
  const uint64_t before = wall->instancesVersion();
  Cell(3, 1).transform().SetLocalPositionAndRotation(Rest(3, 1), Rotation::Identity());
  wall->BuildInstances();
  EXPECT_EQ(Open(3, 1), Z) << "back in place between intact cubes";
  EXPECT_EQ(Open(2, 1), Z | kCubeFaceNegX);
  EXPECT_EQ(Open(4, 1), Z | kCubeFacePosX);
  EXPECT_EQ(Open(3, 2), Z | kCubeFacePosY);
  // Only the cube that moved is re-sent.
  EXPECT_EQ(wall->instancesBaseVersion(), before);
  EXPECT_EQ(wall->changedInstances(), std::vector<int>{1 * kW + 3});

  Cell(1, 1).SetActive(true);
  wall->BuildInstances();
  EXPECT_EQ(Open(2, 1), Z);
  EXPECT_EQ(Open(1, 1), Z);
  EXPECT_EQ(Entries(2, 1), std::vector<std::string>{"2:+-"});

  // Destroyed cubes uncover their neighbours like dug-out ones.
  engine.Destroy(&Cell(2, 1));
  engine.Tick(1.0f / 60.0f);
  wall->BuildInstances();
  EXPECT_EQ(Open(2, 1), 0);
  EXPECT_EQ(Open(1, 1), Z | kCubeFacePosX);
  EXPECT_EQ(Open(3, 1), Z | kCubeFaceNegX);
  EXPECT_EQ(Open(2, 2), Z | Y);
}

// Nothing assumes the wall is axis-aligned or made of unit cubes; a cube
// of another size or turned by a quarter of a degree is not a neighbour.
TEST_F(WallFaces, AnyWallPoseWorksAndOnlyExactTwinsCover) {
  root->transform().SetPositionAndRotation({4.0f, -2.0f, 7.0f}, Rotation::Euler({10.0f, 30.0f, 5.0f}));
  root->transform().SetLocalScale(Vec3(0.125f));
  Cell(3, 1).transform().SetLocalPositionAndRotation(Rest(3, 1), Rotation::Identity());
  Cell(1, 1).SetActive(true);
  wall->BuildInstances();
  EXPECT_EQ(Open(2, 1), Z);
  EXPECT_EQ(Open(1, 1), Z);
  EXPECT_EQ(Open(0, 0), Z | kCubeFaceNegX | kCubeFaceNegY);

  Cell(1, 1).transform().SetLocalScale(Vec3(0.9f));
  Cell(3, 1).transform().SetLocalEulerAngles({0.0f, 0.0f, 0.25f});
  wall->BuildInstances();
  EXPECT_EQ(Open(2, 1), Z | X);
  EXPECT_EQ(Open(1, 1), kAllCubeFaces);
  EXPECT_EQ(Open(3, 1), kAllCubeFaces);
}

TEST_F(WallFaces, RepeatedCoverChangesAreTakenInOnceEvenIfNoFrameIsDrawn) {
  // A game that never draws (headless) changes covers level after level.
  for (int level = 0; level < 100; ++level)
    for (int i = 0; i < kW * kH; ++i) {
      wall->SetUv(i, {0.01f * static_cast<float>(level), 0.5f});
      wall->SetTint(i, Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
  EXPECT_EQ(wall->pendingDataChanges(), static_cast<size_t>(kW * kH));
  const auto& instances = wall->BuildInstances();
  EXPECT_EQ(wall->pendingDataChanges(), 0u);
  EXPECT_FLOAT_EQ(instances[0].u, 0.99f);
  wall->SetUv(2, {0.25f, 0.75f});
  EXPECT_EQ(wall->pendingDataChanges(), 1u);
  EXPECT_FLOAT_EQ(wall->BuildInstances()[2].v, 0.75f);
  // Clearing the wall forgets what was pending for cubes that are gone.
  wall->SetUv(4, {0.5f, 0.5f});
  wall->ClearCubes();
  EXPECT_EQ(wall->pendingDataChanges(), 0u);
  wall->AddCube(Cell(0, 0).transform(), {0.1f, 0.2f});
  EXPECT_FLOAT_EQ(wall->BuildInstances()[0].u, 0.1f);
}

// A cube resting in the wall may be drawn square in its cell while its
// body stays turned and scaled: drawn so, it covers and is covered like any
// neighbour, its turn shows only as light on its face, and its first move
// draws it as it really stands again.
TEST_F(WallFaces, RestPosesDrawCubesSquareUntilTheyMove) {
  GameObject& c = Cell(2, 1);
  c.transform().SetLocalEulerAngles({12.0f, 7.0f, 9.0f});  // face turned up a little
  c.transform().SetLocalScale(Vec3(1.25f));
  wall->BuildInstances();
  ASSERT_EQ(Open(2, 1), kAllCubeFaces) << "turned and scaled, nothing covers it";
  ASSERT_EQ(Open(2, 0), Z | kCubeFaceNegY | kCubeFacePosY);

  Mat4 rest(1.0f);
  rest[3] = Vec4(Rest(2, 1), 1.0f);
  wall->SetRestPose(1 * kW + 2, root->transform().localToWorldMatrix() * rest);
  EXPECT_TRUE(wall->resting(1 * kW + 2));
  wall->BuildInstances();
  EXPECT_EQ(Open(2, 1), Z | X) << "square in its cell, between the hole and the loose cube";
  EXPECT_EQ(Open(2, 0), Z | kCubeFaceNegY);
  EXPECT_EQ(Open(2, 2), Z | kCubeFacePosY);
  const CubeInstance& drawn = wall->instances()[1 * kW + 2];
  EXPECT_FLOAT_EQ(drawn.row0[0], 1.0f);
  EXPECT_FLOAT_EQ(drawn.row0[3], 2.0f);
  EXPECT_FLOAT_EQ(drawn.row1[3], 1.0f);
  EXPECT_GT(drawn.shade, 1.0f) << "a face turned up catches more light";
  EXPECT_LE(drawn.shade, 1.15f);
  // The body is as it was: the drawing settled, not the cube.
  EXPECT_FLOAT_EQ(c.transform().localScale().x, 1.25f);

  c.transform().SetLocalPosition({2.0f, 1.0f, -0.5f});  // knocked loose
  EXPECT_FALSE(wall->resting(1 * kW + 2));
  wall->BuildInstances();
  EXPECT_EQ(Open(2, 1), kAllCubeFaces);
  EXPECT_EQ(Open(2, 0), Z | kCubeFaceNegY | kCubeFacePosY);
  EXPECT_FLOAT_EQ(wall->instances()[1 * kW + 2].shade, 1.0f);
  EXPECT_FLOAT_EQ(wall->instances()[1 * kW + 2].row2[3], -0.5f);
}

}  // namespace
}  // namespace engine
