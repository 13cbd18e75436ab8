// The wall generator: which preset a save shows, what a picture becomes,
// and that a run's wall can always be put back.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/level/Map.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

// Builds walls of 80 x 80 cubes from presets and checks which preset was chosen, what became of
// each cube, and what the map and the progress counter were told. Saved values and configuration
// switches that should affect the first wall are set before it is added; the game manager comes
// before the wall too, and one frame then generates it. Later walls come from calling
// GenerateLevel or LevelChosen directly. The tests share the fixture's wall and progress, and look
// cubes up by cell number, counted along x first and then up y.
class MapCreatorEditorTest : public World {
 protected:
  LevelPresetSet Main(int n) {
    LevelPresetSet s;
    for (int i = 0; i < n; ++i) s.main.push_back(Preset("main" + std::to_string(i)));
    return s;
  }
  // Hidden cubes remain children of the wall, so the cell number is also the child index whatever
  // the picture: Cube(3, 1) is child 83. Both coordinates must lie in 0 to 79, as nothing here
  // checks them.
  engine::GameObject& Cube(int x, int y) { return wall->_parent->GetChild(x + 80 * y)->gameObject(); }
};

// expectedPreset is a position in the main list, while expectedIndex is the running index the wall
// keeps, which is not reduced to the list's length.
struct ChoiceCase {
  int level, lastLevelIndex, presets;
  int expectedPreset, expectedIndex;
};

class PresetChoice : public MapCreatorEditorTest, public ::testing::WithParamInterface<ChoiceCase> {};

// With no level done the index is 0; otherwise it is the saved index plus one. The preset is that
// index modulo the list length, so a saved 7 with four presets gives index 8 and preset 0. A saved
// -6 gives -5, whose C++ remainder by 4 is -1, so it must be wrapped up to 3 to stay inside the
// list.
TEST_P(PresetChoice, FollowsTheSave) {
  const ChoiceCase c = GetParam();
  PlatformPrefs::SetInt("Level", c.level);
  PlatformPrefs::SetInt("LastLevelIndex", c.lastLevelIndex);
  AddGameManager();
  LevelPresetSet set = Main(c.presets);
  auto expected = set.main[static_cast<size_t>(c.expectedPreset)];
  AddWall(set);
  e.RunFrames(1, 0.02f);
  EXPECT_EQ(wall->CurrentLevel, expected);
  EXPECT_EQ(wall->thisLevelIndex, c.expectedIndex);
}

INSTANTIATE_TEST_SUITE_P(Saves, PresetChoice,
                         ::testing::Values(ChoiceCase{0, 0, 4, 0, 0},     // fresh save
                                           ChoiceCase{0, 9, 4, 0, 0},     // no level done: the index is ignored
                                           ChoiceCase{5, 7, 4, 0, 8},     // 8 mod 4, the index keeps growing
                                           ChoiceCase{1, 0, 4, 1, 1},
                                           ChoiceCase{3, 2, 3, 0, 3},
                                           ChoiceCase{2, -6, 4, 3, -5},   // damaged save: still inside the list
                                           ChoiceCase{2000000, 1999999, 7, 2000000 % 7, 2000000}));

TEST_F(MapCreatorEditorTest, FullPictureMakesEveryCubeIntact) {
  AddGameManager();
  engine::LogCapture log;
  AddWall(Main(1));
  e.RunFrames(1, 0.02f);
  EXPECT_EQ(wall->_parent->childCount(), 6400);
  EXPECT_TRUE(wall->trashHolder.empty());
  // Each cube has 24 texture coordinates, and 6400 x 24 is 153600.
  EXPECT_EQ(wall->_simpleMesh->uv().size(), 153600u);
  EXPECT_EQ(wall->Map()->blocks.size(), 6400u);
  EXPECT_EQ(progress->maxCount, 6400);
  EXPECT_TRUE(log.Contains("SIZE: 80 80"));
  EXPECT_TRUE(log.Contains("TRASH HOLDER COUNT 0"));
  EXPECT_TRUE(log.Contains("ACTIVE PIXELS 6400"));
  // The wall is mirrored along x, so code that compares world and local x must allow for the
  // flipped sign.
  EXPECT_EQ(wall->transform().localScale(), engine::Vec3(-1, 1, 1));
}

TEST_F(MapCreatorEditorTest, CellsSampleTheirPixelFromTheBottomLeft) {
  AddGameManager();
  // Only the cell at column 3, row 1 (from the bottom) is opaque, and only
  // at its sample pixel (35, 15).
  auto picture = std::make_shared<engine::Texture>(800, 800, engine::Color::Clear());
  // A cell covers 10 x 10 pixels of an 800 pixel picture and is sampled 5 pixels in: 3 x 10 + 5 is
  // 35 and 1 x 10 + 5 is 15.
  picture->SetPixel(35, 15, engine::Color::Red());
  // This pixel lies in the same cell as the one above, so it must not add a second active cell.
  picture->SetPixel(34, 15, engine::Color::Red());
  picture->SetPixel(0, 0, engine::Color::Red());  // not a sample pixel
  LevelPresetSet set;
  set.main.push_back(Preset("dot", picture));
  engine::LogCapture log;
  AddWall(set);
  e.RunFrames(1, 0.02f);
  EXPECT_EQ(wall->trashHolder.size(), 6399u);
  EXPECT_TRUE(log.Contains("TRASH HOLDER COUNT 6399"));
  EXPECT_TRUE(log.Contains("ACTIVE PIXELS 1"));
  EXPECT_TRUE(Cube(3, 1).activeSelf());
  EXPECT_EQ(Cube(3, 1).tag(), "Finish");
  EXPECT_FALSE(Cube(0, 0).activeSelf());
  EXPECT_EQ(progress->maxCount, 1);

  const auto& uv = wall->_simpleMesh->uv();
  ASSERT_EQ(uv.size(), 153600u);
  // Cell 83, whose coordinates start at entry 83 x 24 = 1992. All 24 entries hold the same point,
  // so the whole cube takes a single colour from the picture.
  const size_t k = 3 + 80 * 1;
  for (size_t v = 0; v < 24; ++v) {
    EXPECT_FLOAT_EQ(uv[k * 24 + v].x, wall->X * 3 + 0.006f);
    EXPECT_FLOAT_EQ(uv[k * 24 + v].y, wall->Y * 1 + 0.006f);
  }
  // Cell 0 is hidden, and its coordinates are still present in the mesh. Keeping entries for
  // hidden cubes is what lets the cell number find a cube's coordinates.
  EXPECT_EQ(uv[0], engine::Vec2(0.0f, 1.0f));
  EXPECT_EQ(wall->_simpleMeshRen->uv(static_cast<int>(k)), uv[k * 24]);
}

TEST_F(MapCreatorEditorTest, TransparentPixelHidesACubeThatWasIntact) {
  AddGameManager();
  LevelPresetSet set = Main(1);
  // The function receives cell coordinates, not pixels, and returns whether the cell is opaque, so
  // exactly one cube is missing.
  set.main.push_back(Preset("holed", Picture([](int x, int y) { return !(x == 10 && y == 20); })));
  PlatformPrefs::SetInt("Level", 1);
  PlatformPrefs::SetInt("LastLevelIndex", 1);  // shows main[0] first (2 mod 2)
  AddWall(set);
  e.RunFrames(1, 0.02f);
  // Without this check the test could pass on a cube that was hidden from the start.
  ASSERT_TRUE(Cube(10, 20).activeSelf());
  wall->LevelChosen(1, set.main[1]);
  engine::GameObject& cube = Cube(10, 20);
  EXPECT_FALSE(cube.activeSelf());
  EXPECT_EQ(cube.tag(), "Untagged");
  // Hidden cubes are all parked at this same local position, not left at their place in the grid.
  EXPECT_EQ(cube.transform().localPosition(), engine::Vec3(0, 0, -1));
  // The list of hidden cells describes the current wall only, and the progress count drops to
  // match: 6400 - 1 is 6399.
  ASSERT_EQ(wall->trashHolder.size(), 1u);
  EXPECT_EQ(wall->trashHolder[0], engine::Vec2(10, 20));
  EXPECT_EQ(progress->maxCount, 6399);
  EXPECT_EQ(wall->thisLevelIndex, 1);
}

TEST_F(MapCreatorEditorTest, ResetMapPutsLooseCubesBackAfterTwoGenerations) {
  AddGameManager();
  AddWall(Main(2));
  e.RunFrames(1, 0.02f);
  wall->GenerateLevel();
  Map& map = *wall->Map();
  // After two generations the list still has 6400 entries, so a rebuild refills it and does not
  // append to it.
  ASSERT_EQ(map.blocks.size(), 6400u);
  // Knock some cubes loose and let them fall.
  for (int k : {0, 81, 3000, 6399}) {
    engine::GameObject& go = map.blocks[static_cast<size_t>(k)]->gameObject();
    auto& rb = go.AddComponent<engine::Rigidbody>();
    rb.SetMass(0.1f);
    go.SetTag("Player");
  }
  Steps(30);
  // Shows that the cubes really fell; otherwise the checks after ResetMap would hold without it
  // doing anything.
  EXPECT_NE(map.blocks[3000]->localPosition(), map.blocksPoses[3000]);
  map.ResetMap();
  for (size_t i = 0; i < map.blocks.size(); ++i) {
    ASSERT_EQ(map.blocks[i]->localPosition(), map.blocksPoses[i]) << i;
    ASSERT_EQ(map.blocks[i]->gameObject().tag(), "Finish");
  }
  // The body added above stays on the cube, and only becoming kinematic keeps it from falling
  // again.
  EXPECT_TRUE(map.blocks[3000]->gameObject().GetComponent<engine::Rigidbody>()->isKinematic());
  // Rest positions are the generator's grid plus at most the jitter along z.
  for (size_t i = 0; i < map.blocks.size(); i += 97) {
    const engine::Vec3 grid = wall->blocksPoses[i];
    EXPECT_FLOAT_EQ(map.blocksPoses[i].x, grid.x);
    EXPECT_FLOAT_EQ(map.blocksPoses[i].y, grid.y);
    EXPECT_LE(std::abs(map.blocksPoses[i].z - grid.z), 0.2f + 1e-4f);  // 0.02 world in 0.1 cubes
  }
}

// The jitter is drawn from the engine's generator in a fixed order, so a
// seed always gives the same wall: replaying the draws on a copy of the
// generator must predict every cube's pose and leave both generators in the
// same state.
TEST_F(MapCreatorEditorTest, JitterReplaysFromTheEngineGenerator) {
  AddGameManager();
  LevelPresetSet set;
  // A filled disc of radius 30 cells around (40, 40). It gives both intact and hidden cubes, which
  // consume different numbers of draws.
  set.main.push_back(Preset("ring", Picture([](int x, int y) { return (x - 40) * (x - 40) + (y - 40) * (y - 40) < 900; })));
  AddWall(set);
  e.RunFrames(1, 0.02f);
  Map& map = *wall->Map();
  // Dig a few cubes loose and move some so the rebuild has work to undo.
  for (int k : {40 + 80 * 40, 41 + 80 * 40, 40 + 80 * 20}) {
    engine::Transform& cube = *wall->_parent->GetChild(k);
    cube.gameObject().AddComponent<engine::Rigidbody>().SetMass(0.1f);
    cube.gameObject().SetTag("Player");
    cube.SetLocalPosition(cube.localPosition() + engine::Vec3(0.3f, -0.2f, 0.5f));
  }

  // This is a copy, so drawing from it leaves the engine's generator alone. It has to be taken
  // right before GenerateLevel, as any draw in between would put the two out of step.
  engine::Random replay = e.random();
  wall->GenerateLevel();
  const auto& children = wall->_parent->children();
  ASSERT_EQ(children.size(), 6400u);
  // The first pass turns every cube, hidden ones included, which uses 6400 x 3 = 19200 draws. The
  // values are overwritten later, but they must still be consumed or every prediction below would
  // be shifted.
  for (size_t k = 0; k < children.size(); ++k)
    for (int i = 0; i < 3; ++i) replay.Range(0, 12);  // the first turn, redone by the wall list
  // The nudge is drawn in world units while the stored position is local. With a parent scale of
  // 0.1, a nudge of 0.02 becomes 0.2.
  const float worldToLocalZ = 1.0f / wall->_parent->lossyScale().z;
  size_t listed = 0;
  for (size_t k = 0; k < children.size(); ++k) {
    engine::Transform& cube = *children[k];
    // Hidden cubes draw nothing in the second pass, so the loop has to skip them before touching
    // the generator.
    if (!cube.gameObject().CompareTag("Finish")) {
      ASSERT_FALSE(cube.gameObject().activeSelf()) << k;
      ASSERT_EQ(cube.localPosition(), engine::Vec3(0, 0, -1)) << k;
      continue;
    }
    engine::Vec3 rest = wall->blocksPoses[k];
    const bool nudged = replay.Range(0, 10) == 4;
    // The amount is drawn only for a nudged cube, so such a cube uses six draws and any other
    // five. Drawing it unconditionally would put all later cubes out of step.
    if (nudged) rest.z += replay.Range(-0.02f, 0.02f) * worldToLocalZ;
    const float s = replay.Range(0.9f, 1.3f);
    // Separate statements fix the order of the draws. Placed directly in the braces below they
    // would run from left to right, which is x first.
    const float c = static_cast<float>(replay.Range(0, 14));  // z first, then y, then x
    const float b = static_cast<float>(replay.Range(0, 14));
    const float a = static_cast<float>(replay.Range(0, 14));
    ASSERT_EQ(cube.localScale(), engine::Vec3(s, s, s)) << k;
    ASSERT_EQ(cube.localRotation(), glm::normalize(engine::Rotation::Euler({a, b, c}))) << k;
    if (nudged) {  // through world space and back: the other axes may move by a rounding step
      ASSERT_NEAR(cube.localPosition().x, rest.x, 1e-5f) << k;
      ASSERT_NEAR(cube.localPosition().y, rest.y, 1e-5f) << k;
      ASSERT_NEAR(cube.localPosition().z, rest.z, 1e-5f) << k;
    } else {
      ASSERT_EQ(cube.localPosition(), rest) << k;
    }
    ASSERT_LT(listed, map.blocks.size());
    // The map lists only intact cubes but keeps them in child order, so its position falls behind
    // the cell number by the number of hidden cubes passed so far.
    ASSERT_EQ(map.blocks[listed], &cube);
    ASSERT_EQ(map.blocksPoses[listed], cube.localPosition());
    ++listed;
  }
  EXPECT_EQ(listed, map.blocks.size());
  // Equal next values show that neither side drew more or fewer than the other. The comparison
  // itself takes one value from each generator.
  EXPECT_EQ(replay.NextU32(), e.random().NextU32()) << "the generator drew a different number of values";

  // Putting the wall back turns every listed cube again, in list order.
  replay = e.random();
  map.ResetMap();
  for (size_t i = 0; i < map.blocks.size(); ++i) {
    // The reset draws three turns per listed cube over 0 to 12, not the 0 to 14 used when
    // generating, and draws no nudge or scale, so the replay must not either.
    const float c = static_cast<float>(replay.Range(0, 12));
    const float b = static_cast<float>(replay.Range(0, 12));
    const float a = static_cast<float>(replay.Range(0, 12));
    ASSERT_EQ(map.blocks[i]->localRotation(), glm::normalize(engine::Rotation::Euler({a, b, c}))) << i;
    ASSERT_EQ(map.blocks[i]->localPosition(), map.blocksPoses[i]) << i;
  }
  EXPECT_EQ(replay.NextU32(), e.random().NextU32());
}

TEST_F(MapCreatorEditorTest, ResetCubesHidesEverything) {
  AddGameManager();
  AddWall(Main(1));
  e.RunFrames(1, 0.02f);
  // The cubes remain children of the wall and are made inactive and untagged, so a search for
  // "Finish" no longer finds them.
  wall->ResetCubes();
  for (engine::Transform* c : wall->_parent->children()) {
    ASSERT_FALSE(c->gameObject().activeSelf());
    ASSERT_EQ(c->gameObject().tag(), "Untagged");
  }
}

// Which list a configuration shows, and with which material.
TEST_F(MapCreatorEditorTest, VariantListsAndBlockWorld) {
  AddGameManager();
  LevelPresetSet set = Main(3);
  for (int i = 0; i < 2; ++i) {
    set.house.push_back(Preset("house" + std::to_string(i)));
    set.startPos.push_back(Preset("start" + std::to_string(i)));
    set.rails.push_back(Preset("rails" + std::to_string(i)));
  }
  set.blockWorld = Preset("blocks");
  PlatformPrefs::SetInt("Level", 3);
  PlatformPrefs::SetInt("LastLevelIndex", 2);
  AddWall(set);
  e.RunFrames(1, 0.02f);
  // Default configuration: the main list (3 mod 3), optimised material.
  EXPECT_EQ(wall->CurrentLevel, set.main[0]);
  EXPECT_EQ(wall->currentMaterial(), set.main[0]->OptimizedMaterial);

  Preloader::OptimizationConfig.IsEnabled = false;
  // A level set by hand survives GenerateLevel in the default configuration. It does not go back
  // to the save, which would give main[0].
  wall->CurrentLevel = set.main[1];
  wall->GenerateLevel();
  EXPECT_EQ(wall->CurrentLevel, set.main[1]);
  EXPECT_EQ(wall->currentMaterial(), set.main[1]->OptimizedMaterial) << "the main list always draws optimised";

  Preloader::HouseLevelConfig.IsEnabled = true;
  wall->GenerateLevel();
  EXPECT_EQ(wall->CurrentLevel, set.house[1]);  // Level 3 mod 2
  // A variant list follows the optimisation switch, which is off at this point. With it on, the
  // starting position further down gets OptimizedMaterial.
  EXPECT_EQ(wall->currentMaterial(), set.house[1]->Material);

  Preloader::RailDigging.IsEnabled = true;
  wall->GenerateLevel();
  EXPECT_EQ(wall->CurrentLevel, set.rails[1]);

  Preloader::StartingPositionConfig.IsEnabled = true;
  Preloader::OptimizationConfig.IsEnabled = true;
  wall->GenerateLevel();
  EXPECT_EQ(wall->CurrentLevel, set.startPos[1]);
  EXPECT_EQ(wall->currentMaterial(), set.startPos[1]->OptimizedMaterial);

  // The block world replaces only the very first level.
  Preloader::MinecraftLevelConfig.IsEnabled = true;
  wall->GenerateLevel();
  // Level is still 3 here, so the block world switch has no effect until the save is put back to
  // 0.
  EXPECT_EQ(wall->CurrentLevel, set.startPos[1]);
  PlatformPrefs::SetInt("Level", 0);
  wall->GenerateLevel();
  EXPECT_EQ(wall->CurrentLevel, set.blockWorld);
}

// The variant lists are chosen by Level modulo their length, which would divide by zero for an
// empty list, so the generator must fall back before it gets that far.
TEST_F(MapCreatorEditorTest, EmptyVariantListFallsBackToTheMainList) {
  AddGameManager();
  Preloader::HouseLevelConfig.IsEnabled = true;
  Preloader::StartingPositionConfig.IsEnabled = true;
  AddWall(Main(2));
  e.RunFrames(1, 0.02f);
  EXPECT_EQ(wall->CurrentLevel->name, "main0");
}

TEST_F(MapCreatorEditorTest, WallPositionAndArrangementComeFromThePreset) {
  AddGameManager();
  LevelPresetSet set;
  set.main.push_back(MakeLevelPreset("placed", FullPicture(), LevelPosType::Top, 1.5f, {1.0f, 2.0f, 3.0f}));
  AddWall(set);
  e.RunFrames(1, 0.02f);
  EXPECT_EQ(wall->transform().position(), engine::Vec3(1, 2, 3));
  EXPECT_EQ(wall->levelPosType, LevelPosType::Top);
  // The wall uses the preset's own picture object, not a copy with the same content.
  EXPECT_EQ(wall->_currentSprite, set.main[0]->Sprite);
}

}  // namespace
}  // namespace cubedig::testing
