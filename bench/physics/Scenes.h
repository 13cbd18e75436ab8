#pragma once
// The digging scene measured twice: once on stock Bullet, set up the plain
// way, and once through the engine's physics module. Both hold the full
// wall of 6,400 static 0.125 cubes, a 0.5-radius capsule head moving over
// it with its contact query, and N loose planar cubes piling in a bin.

#include <cmath>
#include <memory>

namespace physicsbench {

// The contact points of the loose cubes: how many, and how deep they sit
// on average (metres, a point that does not overlap counting as zero).
struct PileContacts {
  int points = 0;
  int cubes = 0;
  double meanDepth = 0;
};

constexpr int kWallSide = 80;
constexpr float kCube = 0.125f;
constexpr float kStep = 0.02f;
constexpr int kIterations = 2;
// The bin beside the wall: a thin floor, as a board in the scene would be.
constexpr float kFloorTop = -1.0f;
constexpr float kFloorThickness = 0.2f;
constexpr float kBinLeft = 12.0f, kBinRight = 20.0f;

class Scene {
 public:
  virtual ~Scene() = default;
  // One fixed step, the head having moved along its path first.
  virtual void Step() = 0;
  // Turns the next intact wall cube loose (at most 6,400 times).
  virtual void KnockLoose() = 0;
  // Takes the oldest loose cube of the pile out, as a sale does...
  virtual void RetireOne() = 0;
  // ...and, untimed, puts it back so that the pile keeps its size.
  virtual void UndoRetire() = 0;
  virtual int LooseBelowFloor() const = 0;
  virtual int HeadContacts() const = 0;
  virtual int Pairs() const = 0;
  virtual PileContacts Contacts() const = 0;
};

std::unique_ptr<Scene> MakeStockScene(int loose);
std::unique_ptr<Scene> MakeEngineScene(int loose);

// Box2D's iteration counts and the factor its world is scaled by.
struct Box2dSetting {
  int velocityIterations;
  int positionIterations;
  float scale;
};
std::unique_ptr<Scene> MakeBox2dScene(int loose, Box2dSetting setting);

// Where the i-th loose cube starts: a column of rows above the bin.
inline void LooseStart(int i, float& x, float& y) {
  int perRow = static_cast<int>((kBinRight - kBinLeft) / (kCube * 1.3f)) - 1;
  x = kBinLeft + kCube + (i % perRow) * kCube * 1.3f + ((i / perRow) % 2) * 0.03f;
  y = kFloorTop + kCube + (i / perRow) * kCube * 1.3f;
}

// Head path: a circle over the middle of the wall.
inline void HeadAt(long step, float& x, float& y) {
  float a = static_cast<float>(step) * 0.05f;
  x = 5.0f + 2.5f * std::cos(a);
  y = 5.0f + 2.5f * std::sin(a);
}

}  // namespace physicsbench
