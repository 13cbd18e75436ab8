// The five arrangements of the scene around the wall.

#include <gtest/gtest.h>

#include "game/excavator/Upgrade.h"
#include "game/level/LevelOrientation.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

// One expected arrangement: the input type, then the state the scene must have after it is
// applied.
struct Row {
  LevelPosType type;
  int excavator;  // index into the five models
  bool leftBelt, rightBelt;
  // Indexes into the fixture's sticks and tanks. There are five sticks but only four tanks, so two
  // arrangements share a tank.
  int stick, tank;
  // Local positions and scales, compared within a small tolerance.
  engine::Vec3 leftBoard, rightBoard, mapScale, mapPosition, levelScale;
};

// WithParamInterface adds GetParam to a fixture that already gets its gtest base from World.
class LevelOrientationTest : public World, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    World::SetUp();
    AddGameManager();
    // The Upgrade sits on the game manager's object, so AddGameManager must come first. It
    // receives the stick position and rotation that the tests read back.
    upgrade = &gm->gameObject().AddComponent<Upgrade>();
    engine::GameObject& go = e.CreateGameObject("Orientation");
    o = &go.AddComponent<LevelOrientation>();
    auto obj = [&](const char* name) { return &e.CreateGameObject(name); };
    auto at = [&](const char* name, engine::Vec3 p, float zRot) {
      engine::GameObject& g = e.CreateGameObject(name);
      g.transform().SetPosition(p);
      g.transform().SetLocalEulerAngles({0, 0, zRot});
      return &g.transform();
    };
    // The order must match the excavator index in Row: right, left, arch, top, rail.
    models = {obj("right"), obj("left"), obj("arch"), obj("top"), obj("rail")};
    o->_rightExcavator = models[0];
    o->_leftExcavator = models[1];
    o->_archExcavator = models[2];
    o->_toptExcavator = models[3];
    o->_railExcavator = models[4];
    // Each stick has its own position and its own angle, so picking the wrong one fails both
    // checks.
    sticks = {at("s0", {1, 0, 0}, 10), at("s1", {2, 0, 0}, 20), at("s2", {3, 0, 0}, 30), at("s3", {4, 0, 0}, 40),
              at("s4", {5, 0, 0}, 50)};
    o->_rightStickTransform = sticks[0];
    o->_leftStickTransform = sticks[1];
    o->_archStickTransform = sticks[2];
    o->_topStickTransform = sticks[3];
    o->_railStickTransform = sticks[4];
    // The tanks differ in height, so a wrong choice shows in the position check.
    tanks = {at("t0", {0, 1, 0}, 1), at("t1", {0, 2, 0}, 2), at("t2", {0, 3, 0}, 3), at("t3", {0, 4, 0}, 4)};
    o->_rightOilTankTransform = tanks[0];
    o->_leftOilTankTransform = tanks[1];
    o->_archOilTankTransform = tanks[2];
    o->_topOilTankTransform = tanks[3];
    o->OilTank = obj("tank");
    o->_leftBoard = &obj("lb")->transform();
    o->_rightBoard = &obj("rb")->transform();
    o->_leftTreadmill = obj("lt");
    o->_rightTreadmill = obj("rt");
    o->_map = &obj("map")->transform();
    o->_levelObject = &obj("level")->transform();
    o->_blueCubeObject = obj("blue");
    // Runs after the references are assigned, so work done by the components in this frame already
    // sees them.
    e.RunFrames(1, 0.02f);
  }
  static void Near(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
  // Plain pointers to objects created through e; they are usable only while those objects exist.
  Upgrade* upgrade = nullptr;
  LevelOrientation* o = nullptr;
  std::vector<engine::GameObject*> models;
  std::vector<engine::Transform*> sticks, tanks;
};

TEST_P(LevelOrientationTest, AppliesTheRow) {
  const Row r = GetParam();
  o->DetermineLevelPosType(r.type);
  // Exactly one model may be active, so the other four must have been switched off.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(models[static_cast<size_t>(i)]->activeSelf(), i == r.excavator) << i;
  EXPECT_EQ(o->_leftTreadmill->activeSelf(), r.leftBelt);
  EXPECT_EQ(o->_rightTreadmill->activeSelf(), r.rightBelt);
  // Rail is the one arrangement that hides this object.
  EXPECT_EQ(o->_blueCubeObject->activeSelf(), r.type != LevelPosType::Rail);
  Near(upgrade->_stickPosition, sticks[static_cast<size_t>(r.stick)]->position());
  // Rotations are compared by the angle between them, because a quaternion and its negation
  // describe the same rotation.
  EXPECT_NEAR(engine::Rotation::Angle(upgrade->_stickRotation, sticks[static_cast<size_t>(r.stick)]->localRotation()),
              0.0f, 0.1f);
  Near(o->OilTank->transform().position(), tanks[static_cast<size_t>(r.tank)]->position());
  Near(o->_leftBoard->localPosition(), r.leftBoard);
  Near(o->_rightBoard->localPosition(), r.rightBoard);
  Near(o->_map->localScale(), r.mapScale);
  Near(o->_map->localPosition(), r.mapPosition);
  Near(o->_levelObject->localScale(), r.levelScale);
}

// kMirror flips the x axis. Right applies it to the level object and Left to the map, which Left
// also shifts by -1.48 in x.
const engine::Vec3 kOne(1.0f), kMirror(-1, 1, 1), kZero(0.0f);
// Each row runs through both parameterised tests, the one below included, which makes ten tests.
// Rail takes tank 3, the same as Top.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelOrientationTest,
    ::testing::Values(
        Row{LevelPosType::Right, 0, false, true, 0, 0, {-3.48f, 5.27f, 0}, {11.16f, 5.27f, 0}, kOne, kZero, kMirror},
        Row{LevelPosType::Left, 1, true, false, 1, 1, {-12.87f, 5.27f, 0}, {2.48f, 5.27f, 0}, kMirror,
            {-1.48f, 0, 0}, kOne},
        Row{LevelPosType::Arch, 2, true, true, 2, 2, {-7, 5.27f, 0}, {7, 5.27f, 0}, kOne, kZero, kOne},
        Row{LevelPosType::Top, 3, true, true, 3, 3, {-7, 5.27f, 0}, {7, 5.27f, 0}, kOne, kZero, kOne},
        Row{LevelPosType::Rail, 4, false, true, 4, 3, {-7, 5.27f, 0}, {20, 5.27f, 0}, kOne, kZero, kOne}));

TEST_P(LevelOrientationTest, SecondBoardsFollowLeftAndRail) {
  engine::GameObject& l2 = e.CreateGameObject("l2");
  engine::GameObject& r2 = e.CreateGameObject("r2");
  // A start other than zero makes it visible whether an arrangement moves the board or leaves it
  // alone.
  r2.transform().SetLocalPosition({1, 2, 0});
  o->_left2Board = &l2.transform();
  o->_right2Board = &r2.transform();
  const LevelPosType t = GetParam().type;
  o->DetermineLevelPosType(t);
  if (t == LevelPosType::Left) {
    // Left gives both second boards fixed places, replacing the starting height of 2 with 2.84.
    Near(l2.transform().localPosition(), {-13.81f, 2.84f, 0});
    Near(r2.transform().localPosition(), {5, 2.84f, 0});
  } else if (t == LevelPosType::Rail) {
    // Rail changes only x, from 1 to 11; the height of 2 stays.
    Near(r2.transform().localPosition(), {11, 2, 0});
  } else {
    // For Right, Arch and Top the second right board must stay where it was.
    Near(r2.transform().localPosition(), {1, 2, 0});
  }
}

// Uses the plain World fixture and assigns only the level object, so applying an arrangement must
// also work with the other references unset and no Upgrade added by the test.
TEST_F(World, RightThenArchRestoresTheSurroundings) {
  AddGameManager();
  engine::GameObject& go = e.CreateGameObject("Orientation");
  auto& o = go.AddComponent<LevelOrientation>();
  engine::GameObject& level = e.CreateGameObject("level");
  o._levelObject = &level.transform();
  o.DetermineLevelPosType(LevelPosType::Right);
  EXPECT_EQ(level.transform().localScale(), engine::Vec3(-1, 1, 1));
  // Arch must write the scale of one itself; otherwise the mirroring left by Right would remain.
  o.DetermineLevelPosType(LevelPosType::Arch);
  EXPECT_EQ(level.transform().localScale(), engine::Vec3(1, 1, 1));
}

}  // namespace
}  // namespace cubedig::testing
