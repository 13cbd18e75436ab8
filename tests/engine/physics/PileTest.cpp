// A pile of loose cubes at the game's two solver passes must rest on
// itself: cubes that sink into each other touch more neighbours, and each
// contact is work for every later step. Mean depth of the pile's contacts
// is the physics property that shows it.

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

class PileTest : public PhysicsTest {};

TEST_F(PileTest, FiveHundredCubesSettleWithTheirContactsUnderFiveMillimetresDeep) {
  physics.SetSolverIterations(2);
  constexpr float kCube = 0.125f, kLeft = 0.0f, kRight = 4.0f, kFloorTop = 0.0f;
  Box("floor", Vec3((kLeft + kRight) / 2, kFloorTop - 0.1f, 0), Vec3(kRight - kLeft + 1.0f, 0.2f, 1.0f));
  for (float x : {kLeft - 0.1f, kRight + 0.1f}) Box("side", Vec3(x, 5.0f, 0), Vec3(0.2f, 10.0f, 1.0f));
  // Rows of cubes a little apart, every other row shifted, dropped at once:
  // the pile lands in a heap, not as a grid.
  const int perRow = static_cast<int>((kRight - kLeft) / (kCube * 1.3f)) - 1;
  std::vector<GameObject*> cubes;
  for (int i = 0; i < 500; ++i) {
    const float x = kLeft + kCube + (i % perRow) * kCube * 1.3f + ((i / perRow) % 2) * 0.03f;
    const float y = kFloorTop + kCube + (i / perRow) * kCube * 1.3f;
    GameObject& c = Box("cube", Vec3(x, y, 0), Vec3(kCube));
    Dynamic(c, 0.1f).SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
    cubes.push_back(&c);
  }
  Steps(300);
  const PhysicsWorld::ContactDepth depth = world().contactDepth();
  EXPECT_GT(depth.points, 500);
  EXPECT_LT(depth.meanDepth, 0.005) << "deepest " << depth.deepest;
  int below = 0;
  for (GameObject* c : cubes) below += c->transform().position().y < kFloorTop ? 1 : 0;
  EXPECT_EQ(below, 0);
}

}  // namespace
}  // namespace physicstest
