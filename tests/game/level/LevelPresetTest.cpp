// Loading the authored level list: every failure names the file and why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/level/LevelPreset.h"
#include "tests/game/foundation/TempDataDir.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

// Writes small preset lists and pictures into a temporary directory, runs them through
// LoadLevelPresets and checks either the loaded set or the error text. Pictures have to be written
// before the load, because the list names them and a missing one is itself a failure. Expected
// failures mostly go through Load, which demands a false result and the list's path in the error,
// then returns the text so the test can search it for the reason. The final test needs no fixture
// and loads the game's own list from the content directory.
class LevelPresetTest : public ::testing::Test {
 protected:
  // The stream is a temporary, so the text is flushed and the file closed when that statement
  // ends, before a caller loads it. Writing a name again replaces the old content, which lets one
  // test reuse presets.json for many cases.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string p = dir.path() + "/" + name;
    std::ofstream(p) << text;
    return p;
  }
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
  // test itself carries on without the picture.
  void Png(const std::string& name, int w, int h) {
    ASSERT_TRUE(engine::Texture(w, h, engine::Color::Red()).SavePng(dir.path() + "/" + name));
  }
  std::string Load(const std::string& json) {
    LevelPresetSet set;
    std::string error;
    const std::string file = Write("presets.json", json);
    EXPECT_FALSE(LoadLevelPresets(file, set, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    return error;
  }
  TempDataDir dir;
};

TEST_F(LevelPresetTest, ReadsEveryList) {
  Png("a.png", 800, 800);
  Png("b.png", 1600, 1600);
  const std::string file = Write("presets.json", R"({
    "main": [{"name": "a", "Sprite": "a.png", "LevelPosType": "Left", "LevelPosition": [1, 2, 3],
              "difficultyMultiplier": 1.25, "DifficultyPoints": [0.5]},
             {"name": "b", "Sprite": "b.png", "LevelPosType": 3}],
    "house": [{"Sprite": "a.png"}], "startPos": [], "rails": [{"Sprite": "b.png", "LevelPosType": "Rail"}],
    "bonus": [{"Sprite": "a.png"}], "blockWorld": [{"Sprite": "b.png"}]})");
  LevelPresetSet set;
  std::string error;
  ASSERT_TRUE(LoadLevelPresets(file, set, error)) << error;
  // This must stop the test if it fails, because the checks below index main[0] and main[1].
  ASSERT_EQ(set.main.size(), 2u);
  EXPECT_EQ(set.main[0]->LevelPosType, LevelPosType::Left);
  EXPECT_EQ(set.main[0]->LevelPosition, engine::Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(set.main[0]->difficultyMultiplier, 1.25f);
  EXPECT_EQ(set.main[0]->DifficultyPoints, std::vector<float>{0.5f});
  // The type can be written as a name or as a number: the 3 in the list comes back as Top.
  EXPECT_EQ(set.main[1]->LevelPosType, LevelPosType::Top);
  EXPECT_EQ(set.main[1]->Sprite->width(), 1600);
  EXPECT_TRUE(set.main[0]->OptimizedMaterial->optimised);
  EXPECT_EQ(set.main[0]->Material->mainTexture, set.main[0]->Sprite);
  EXPECT_EQ(set.house.size(), 1u);
  // An empty variant list is accepted, unlike an empty main list, which fails the load.
  EXPECT_TRUE(set.startPos.empty());
  EXPECT_EQ(set.rails[0]->LevelPosType, LevelPosType::Rail);
  EXPECT_TRUE(set.bonus && set.blockWorld);
}

TEST_F(LevelPresetTest, FailuresNameTheFileAndTheReason) {
  // One pixel too narrow, while the 800 x 800 picture beside it is accepted, so the limit is
  // tested right at its edge.
  Png("small.png", 799, 800);
  Png("ok.png", 800, 800);
  Write("broken.png", "not a picture");
  EXPECT_NE(Load("{").find("not valid JSON"), std::string::npos);
  EXPECT_NE(Load(R"({"main": []})").find("main level list is empty"), std::string::npos);
  // Leaving "main" out altogether gives the same kind of reason as an empty main list, even when
  // another list has a usable entry.
  EXPECT_NE(Load(R"({"house": [{"Sprite": "ok.png"}]})").find("empty"), std::string::npos);
  EXPECT_NE(Load(R"({"main": [{"name": "x"}]})").find("Sprite"), std::string::npos);
  EXPECT_NE(Load(R"({"main": [{"Sprite": "ok.png", "LevelPosType": "Sideways"}]})").find("Sideways"),
            std::string::npos);
  {
    LevelPresetSet set;
    std::string error;
    ASSERT_FALSE(LoadLevelPresets(Write("presets.json", R"({"main": [{"Sprite": "small.png"}]})"), set, error));
    EXPECT_NE(error.find("small.png"), std::string::npos) << error;
    EXPECT_NE(error.find("799 x 800"), std::string::npos) << error;
  }
  // The first picture does not exist and the second exists but cannot be decoded; the error has to
  // name the picture in both cases.
  for (const char* sprite : {"missing.png", "broken.png"}) {
    LevelPresetSet set;
    std::string error;
    ASSERT_FALSE(LoadLevelPresets(
        Write("presets.json", std::string(R"({"main": [{"Sprite": ")") + sprite + R"("}]})"), set, error));
    EXPECT_NE(error.find(sprite), std::string::npos) << error;
  }
  {
    LevelPresetSet set;
    std::string error;
    // Load cannot be used here, since it writes the list before loading it and this path must stay
    // absent.
    const std::string missing = dir.path() + "/nowhere.json";
    ASSERT_FALSE(LoadLevelPresets(missing, set, error));
    EXPECT_NE(error.find(missing), std::string::npos);
    EXPECT_NE(error.find("no such file"), std::string::npos);
  }
}

// Each case in the table is well-formed JSON, so parsing succeeds and the refusal has to come from
// the checks on fields and lists. The values 1e300 and -1e308 are finite as doubles but far beyond
// the range of a float, about 3.4e38. Zero is refused too, because a multiplier must be above it.
TEST_F(LevelPresetTest, DamagedListsAndFilesStopWithTheirReason) {
  Png("ok.png", 800, 800);
  std::filesystem::create_directories(dir.path() + "/folder.png");
  const struct {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"({"main": [{"Sprite": "ok.png", "difficultyMultiplier": -1e308}]})", "difficultyMultiplier"},
      {R"({"main": [{"Sprite": "ok.png", "difficultyMultiplier": 0}]})", "difficultyMultiplier"},
      {R"({"main": [{"Sprite": "ok.png", "difficultyMultiplier": 1e300}]})", "difficultyMultiplier"},
      {R"({"main": [{"Sprite": "ok.png", "DifficultyPoints": []}]})", "DifficultyPoints"},
      {R"({"main": [{"Sprite": "ok.png", "DifficultyPoints": [0.5, "high"]}]})", "DifficultyPoints"},
      {R"({"main": [{"Sprite": "ok.png", "DifficultyPoints": 0.5}]})", "DifficultyPoints"},
      {R"({"main": [{"Sprite": "ok.png", "LevelPosition": [0, 1e300, 0]}]})", "LevelPosition"},
      {R"({"main": [{"name": "a", "Sprite": "ok.png"}, {"name": "a", "Sprite": "ok.png"}]})", "used twice"},
      {R"({"main": {"Sprite": "ok.png"}})", "must be a list"},
  };
  for (const auto& c : cases) EXPECT_NE(Load(c.json).find(c.reason), std::string::npos) << c.json;

  // A picture, or the list itself, replaced by a directory.
  LevelPresetSet set;
  std::string error;
  // The directory exists and its name ends in .png, so neither an existence test nor a look at the
  // extension would catch it.
  EXPECT_FALSE(LoadLevelPresets(Write("presets.json", R"({"main": [{"Sprite": "folder.png"}]})"), set, error));
  EXPECT_NE(error.find("folder.png: not a regular file"), std::string::npos) << error;
  std::filesystem::create_directories(dir.path() + "/list.json");
  EXPECT_FALSE(LoadLevelPresets(dir.path() + "/list.json", set, error));
  EXPECT_NE(error.find("a directory, not a file"), std::string::npos) << error;
}

// The shipped content must load: a broken picture would stop the game.
TEST(ShippedLevels, LoadAndFitTheGrid) {
  LevelPresetSet set;
  std::string error;
  ASSERT_TRUE(LoadLevelPresets(std::string(CUBEDIG_CONTENT_DIR) + "/levels/presets.json", set, error)) << error;
  EXPECT_FALSE(set.main.empty());
  // The size limit and the positive multiplier are checked again on the loaded presets, and the
  // preset's name is printed so a failure points to its entry.
  for (const auto& p : set.main) {
    EXPECT_GE(p->Sprite->width(), kMinLevelPictureSize) << p->name;
    EXPECT_GT(p->difficultyMultiplier, 0.0f) << p->name;
  }
}

}  // namespace
}  // namespace cubedig::testing
