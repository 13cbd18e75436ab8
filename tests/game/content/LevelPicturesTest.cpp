// Checks the authored level content: every preset of every list names a
// picture the wall generator can sample, and the presets file is sound.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kLevels = fs::path(CUBEDIG_CONTENT_DIR) / "levels";
// The generator reads an 80 by 80 grid with one sample every 10 pixels, so the last sample is at
// 10 * 79 + 5 = 795.
constexpr int kGrid = 80;
constexpr int kMinSize = 800;  // the generator samples (10x + 5, 10y + 5) up to 795

const std::vector<std::string> kLists = {"main", "house", "startPos", "rails", "bonus", "blockWorld"};
const std::vector<std::string> kPosTypes = {"Right", "Left", "Arch", "Top", "Rail"};

// A file that cannot be opened gives a null value and malformed text gives a discarded one.
// Neither is an object, so callers need just the is_object check and no exception handling.
json LoadPresets() {
  std::ifstream in(kLevels / "presets.json");
  if (!in) return json();
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

struct PresetRef {
  std::string list;
  std::string sprite;
};

// gtest finds this by argument lookup and uses it to print the parameter of a failing test, so it
// must stay in the namespace of PresetRef.
void PrintTo(const PresetRef& p, std::ostream* os) { *os << p.list << ": " << p.sprite; }

// gtest calls this while it registers the tests, before any of them runs, so it skips bad entries
// and leaves it to ParsesWithEveryListAndSoundFields to report them.
std::vector<PresetRef> AllPresets() {
  std::vector<PresetRef> out;
  const json presets = LoadPresets();
  if (!presets.is_object()) return out;
  for (const auto& list : kLists) {
    // The contains check has to come first, because indexing a const json object with a key it
    // lacks is undefined.
    if (!presets.contains(list) || !presets[list].is_array()) continue;
    for (const auto& p : presets[list])
      if (p.is_object() && p.contains("Sprite") && p["Sprite"].is_string())
        out.push_back({list, p["Sprite"].get<std::string>()});
  }
  return out;
}

TEST(LevelPresets, ParsesWithEveryListAndSoundFields) {
  const json presets = LoadPresets();
  ASSERT_TRUE(presets.is_object()) << "missing or malformed " << (kLevels / "presets.json");
  struct Want { std::string list; size_t min, max; };
  // Each entry gives the smallest and largest size allowed; bonus and blockWorld must hold exactly
  // one preset.
  for (const Want& w : {Want{"main", 30, 1000}, Want{"house", 4, 1000}, Want{"startPos", 4, 1000},
                        Want{"rails", 4, 1000}, Want{"bonus", 1, 1}, Want{"blockWorld", 1, 1}}) {
    SCOPED_TRACE(w.list);
    ASSERT_TRUE(presets.contains(w.list) && presets[w.list].is_array());
    const json& list = presets[w.list];
    EXPECT_GE(list.size(), w.min);
    EXPECT_LE(list.size(), w.max);
    for (const json& p : list) {
      SCOPED_TRACE(p.dump());
      ASSERT_TRUE(p.is_object());
      // Presence and type are asserted before the value is read, since get throws on a wrong type.
      ASSERT_TRUE(p.contains("Sprite") && p["Sprite"].is_string());
      ASSERT_TRUE(p.contains("LevelPosType") && p["LevelPosType"].is_string());
      const auto type = p["LevelPosType"].get<std::string>();
      EXPECT_NE(std::find(kPosTypes.begin(), kPosTypes.end(), type), kPosTypes.end());
      // Rail levels need the rail excavator and belts; only the rail list has them.
      EXPECT_EQ(type == "Rail", w.list == "rails");
      ASSERT_TRUE(p.contains("LevelPosition") && p["LevelPosition"].is_array());
      ASSERT_EQ(p["LevelPosition"].size(), 3u);
      for (const json& c : p["LevelPosition"]) EXPECT_TRUE(c.is_number());
      ASSERT_TRUE(p.contains("difficultyMultiplier") && p["difficultyMultiplier"].is_number());
      EXPECT_GT(p["difficultyMultiplier"].get<double>(), 0.0);
      ASSERT_TRUE(p.contains("DifficultyPoints") && p["DifficultyPoints"].is_array());
      for (const json& d : p["DifficultyPoints"]) EXPECT_TRUE(d.is_number());
    }
  }
}

TEST(LevelPresets, MainDifficultyStartsAtOneAndRisesGently) {
  const json presets = LoadPresets();
  ASSERT_TRUE(presets.is_object() && presets.contains("main") && !presets["main"].empty());
  const json& main = presets["main"];
  EXPECT_DOUBLE_EQ(main.front()["difficultyMultiplier"].get<double>(), 1.0);
  // Neighbours may be equal, but the multiplier may not fall or climb by more than 0.1 in one
  // level, and the last may not pass 2.0.
  for (size_t i = 1; i < main.size(); ++i) {
    const double prev = main[i - 1]["difficultyMultiplier"].get<double>();
    const double cur = main[i]["difficultyMultiplier"].get<double>();
    EXPECT_GE(cur, prev) << "level " << i;
    EXPECT_LE(cur - prev, 0.1) << "level " << i;
  }
  EXPECT_LE(main.back()["difficultyMultiplier"].get<double>(), 2.0);
}

TEST(LevelPresets, EveryPictureIsUsedOnce) {
  std::set<std::string> seen;
  // One set serves all the lists, so a picture shared between two lists fails as well as one
  // repeated within a list.
  for (const auto& p : AllPresets()) EXPECT_TRUE(seen.insert(p.sprite).second) << p.sprite << " appears twice";
  EXPECT_FALSE(seen.empty());
}

class LevelPicture : public ::testing::TestWithParam<PresetRef> {};

TEST_P(LevelPicture, DecodesAndHasASamplableSilhouette) {
  const fs::path file = kLevels / GetParam().sprite;
  ASSERT_TRUE(fs::exists(file)) << file;
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes every pixel RGBA, so alpha is at offset 3 whatever the file holds.
  // A picture without alpha decodes as fully opaque and then fails the corner checks.
  stbi_uc* px = stbi_load(file.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(px, nullptr) << file << ": " << stbi_failure_reason();
  auto alpha = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
  EXPECT_GE(w, kMinSize) << file;
  EXPECT_GE(h, kMinSize) << file;
  // The size checks above do not stop the test, so this guard keeps the samples from reading
  // outside a smaller picture.
  if (w >= kMinSize && h >= kMinSize) {
    // A transparent background gives the wall its silhouette.
    EXPECT_EQ(alpha(0, 0), 0) << file;
    EXPECT_EQ(alpha(w - 1, 0), 0) << file;
    EXPECT_EQ(alpha(0, h - 1), 0) << file;
    EXPECT_EQ(alpha(w - 1, h - 1), 0) << file;
    int opaque = 0;
    // Image rows run from the top, so y is flipped: at a height of 800, gy 0 reads row 794 and gy
    // 79 reads row 4. Any alpha above zero counts.
    for (int gy = 0; gy < kGrid; ++gy)
      for (int gx = 0; gx < kGrid; ++gx)  // counted from the bottom-left, as the generator reads it
        opaque += alpha(10 * gx + 5, h - 1 - (10 * gy + 5)) != 0;
    // 800 of the 6400 samples means at least an eighth of the grid is filled.
    EXPECT_GE(opaque, 800) << file;
    EXPECT_LE(opaque, kGrid * kGrid) << file;
  }
  // The checks between the load and this call are EXPECTs, which do not return. An ASSERT added
  // there would leak the pixels.
  stbi_image_free(px);
}

// Test names may hold only letters, digits and underscores, and must be unique or gtest aborts.
// Two sprites that differ only in punctuation, such as a-b.png and a_b.png, would clash.
std::string PresetName(const ::testing::TestParamInfo<PresetRef>& info) {
  std::string name = info.param.sprite;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllPresets, LevelPicture, ::testing::ValuesIn(AllPresets()), PresetName);
// With a missing or broken presets file the parameter list is empty, which gtest would report as a
// failure of its own. This leaves the report to the LevelPresets tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelPicture);

}  // namespace
