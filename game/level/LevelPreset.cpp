/*
 * Loads level presets from JSON into shared objects with their picture and wall materials.
 * LoadLevelPresets parses the file, then ParseList walks one key at a time and ParsePreset checks
 * each entry's fields before it loads the picture. The first failure stops the load with its
 * message in error, and the caller's set is replaced only once everything has passed.
 * MakeLevelPreset builds the same kind of object from a picture in memory, without the size check.
 */
#include "game/level/LevelPreset.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/serial/FileIo.h"

namespace cubedig {

namespace {

std::shared_ptr<engine::Material> WallMaterial(const std::shared_ptr<engine::Texture>& picture,
                                               const std::string& name) {
  auto m = engine::Material::Lit(engine::Color::White(), name);
  m->mainTexture = picture;
  return m;
}

// Matches the exact spelling, case included; out keeps its value when nothing matches.
bool ParseType(const std::string& text, LevelPosType& out) {
  static const std::pair<const char*, LevelPosType> kNames[] = {
      {"Right", LevelPosType::Right}, {"Left", LevelPosType::Left}, {"Arch", LevelPosType::Arch},
      {"Top", LevelPosType::Top},     {"Rail", LevelPosType::Rail}};
  for (const auto& [name, type] : kNames)
    if (text == name) {
      out = type;
      return true;
    }
  return false;
}

bool ParsePreset(const nlohmann::json& j, const std::filesystem::path& folder, const std::string& file,
                 const std::string& where, LevelPresetRef& out, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = file + ": " + where + ": " + why;
    return false;
  };
  if (!j.is_object()) return fail("a preset must be an object");
  auto preset = std::make_shared<LevelPreset>();
  // where is the entry's place in the file, such as main[3], and serves as the name of an entry
  // that gives none.
  preset->name = j.value("name", where);
  if (!j.contains("Sprite") || !j["Sprite"].is_string()) return fail("missing \"Sprite\" (the picture file)");
  if (j.contains("LevelPosType")) {
    const auto& t = j["LevelPosType"];
    // The type may be a number from 0 to 4, cast straight to the enum, or a name. Other values
    // reach the next branch, where is_string is tested first so that get<std::string> never runs
    // on a non-string. Renumbering LevelPosType would change what numeric entries mean.
    if (t.is_number_integer() && t.get<int>() >= 0 && t.get<int>() <= 4) {
      preset->LevelPosType = static_cast<LevelPosType>(t.get<int>());
    } else if (!t.is_string() || !ParseType(t.get<std::string>(), preset->LevelPosType)) {
      return fail("unknown LevelPosType " + t.dump());
    }
  }
  if (j.contains("LevelPosition")) {
    const auto& p = j["LevelPosition"];
    auto finite = [](const nlohmann::json& v) {
      return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) < 1e6;
    };
    if (!p.is_array() || p.size() != 3 || !finite(p[0]) || !finite(p[1]) || !finite(p[2]))
      return fail("LevelPosition must be three numbers");
    preset->LevelPosition = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
  if (j.contains("difficultyMultiplier")) {
    // Read as a double first: narrowing an out-of-range double to float
    // is undefined, and a zero or negative multiplier breaks the dig roll.
    const auto& m = j["difficultyMultiplier"];
    if (!m.is_number() || !std::isfinite(m.get<double>()) || !(m.get<double>() > 0.0) || m.get<double>() > 1000.0)
      return fail("difficultyMultiplier must be a number above 0 and at most 1000");
    preset->difficultyMultiplier = m.get<float>();
  }
  if (j.contains("DifficultyPoints")) {
    const auto& points = j["DifficultyPoints"];
    if (!points.is_array() || points.empty()) return fail("DifficultyPoints must be a non-empty list of numbers");
    for (const auto& v : points) {
      if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e6)
        return fail("DifficultyPoints must be a non-empty list of numbers");
      preset->DifficultyPoints.push_back(v.get<float>());
    }
  }

  // The picture is loaded last, so a bad field is reported without decoding an image.
  const std::string picturePath = (folder / j["Sprite"].get<std::string>()).string();
  std::string loadError;
  auto picture = engine::Texture::LoadFile(picturePath, &loadError);
  if (!picture) {
    error = loadError.empty() ? picturePath + ": cannot read the picture" : loadError;
    return false;
  }
  if (!ValidateLevelPicture(picture.get(), picturePath, error)) return false;
  picture->SetName(preset->name);
  // Each cube shows exactly one texel of the picture.
  picture->filter = engine::TextureFilter::Point;
  preset->Sprite = picture;
  preset->Material = WallMaterial(picture, preset->name);
  preset->OptimizedMaterial = preset->Material->OptimisedVariant();
  out = preset;
  return true;
}

bool ParseList(const nlohmann::json& root, const char* key, const std::filesystem::path& folder,
               const std::string& file, std::vector<LevelPresetRef>& out, std::string& error) {
  // Clearing matters because LoadLevelPresets reuses one vector for bonus and blockWorld: a file
  // with no blockWorld key would otherwise get the bonus preset there. A missing key counts as
  // success with an empty list.
  out.clear();
  if (!root.contains(key)) return true;
  const auto& list = root[key];
  if (!list.is_array()) {
    error = file + ": \"" + key + "\" must be a list of presets";
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    LevelPresetRef p;
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!ParsePreset(list[i], folder, file, where, p, error)) return false;
    // Names must differ within one list only; main and house may each hold the same one.
    for (const LevelPresetRef& other : out)
      if (other->name == p->name) {
        error = file + ": " + where + ": the name \"" + p->name + "\" is used twice in \"" + key + "\"";
        return false;
      }
    out.push_back(std::move(p));
  }
  return true;
}

}  // namespace

LevelPresetRef MakeLevelPreset(std::string name, std::shared_ptr<engine::Texture> picture, LevelPosType type,
                               float difficultyMultiplier, engine::Vec3 position) {
  auto p = std::make_shared<LevelPreset>();
  p->name = std::move(name);
  p->LevelPosType = type;
  p->LevelPosition = position;
  p->difficultyMultiplier = difficultyMultiplier;
  // This changes the caller's own texture, not a copy. A null picture is accepted here, but
  // MapCreatorEditor::GenerateLevel logs an error and stops at a preset without a Sprite.
  if (picture) picture->filter = engine::TextureFilter::Point;
  p->Sprite = picture;
  p->Material = WallMaterial(picture, p->name);
  p->OptimizedMaterial = p->Material->OptimisedVariant();
  return p;
}

bool ValidateLevelPicture(const engine::Texture* picture, const std::string& file, std::string& error) {
  if (!picture) {
    error = file + ": no picture";
    return false;
  }
  // The last cell samples pixel 10 * 79 + 5 = 795, so 800 covers the grid at ten pixels to a cell;
  // 800 x 800 passes and 799 x 900 fails.
  if (picture->width() < kMinLevelPictureSize || picture->height() < kMinLevelPictureSize) {
    std::ostringstream s;
    s << file << ": picture is " << picture->width() << " x " << picture->height()
      << " pixels, the level wall needs at least " << kMinLevelPictureSize << " x " << kMinLevelPictureSize;
    error = s.str();
    return false;
  }
  return true;
}

bool LoadLevelPresets(const std::string& presetsFile, LevelPresetSet& out, std::string& error) {
  std::string why;
  const auto bytes = engine::ReadContentFile(presetsFile, 64u << 20, why);
  if (!bytes) {
    std::error_code ec;
    // For a file that is not there, the reader's reason gives way to a plain one; the error_code
    // overload keeps exists from throwing.
    if (!std::filesystem::exists(presetsFile, ec)) why = "no such file";
    error = presetsFile + ": cannot open the level preset list (" + why + ")";
    return false;
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(bytes->begin(), bytes->end());
  } catch (const nlohmann::json::exception& e) {
    error = presetsFile + ": not valid JSON: " + e.what();
    return false;
  }
  if (!root.is_object()) {
    error = presetsFile + ": the level preset list must be a JSON object";
    return false;
  }
  const std::filesystem::path folder = std::filesystem::path(presetsFile).parent_path();
  LevelPresetSet set;
  if (!ParseList(root, "main", folder, presetsFile, set.main, error)) return false;
  // Only main is required; the other lists may be missing or empty.
  if (set.main.empty()) {
    error = presetsFile + ": the main level list is empty";
    return false;
  }
  if (!ParseList(root, "house", folder, presetsFile, set.house, error)) return false;
  if (!ParseList(root, "startPos", folder, presetsFile, set.startPos, error)) return false;
  if (!ParseList(root, "rails", folder, presetsFile, set.rails, error)) return false;
  std::vector<LevelPresetRef> single;
  if (!ParseList(root, "bonus", folder, presetsFile, single, error)) return false;
  // The file holds a list here, but only its first preset is kept. The rest are still parsed, so a
  // bad later entry fails the load.
  if (!single.empty()) set.bonus = single.front();
  if (!ParseList(root, "blockWorld", folder, presetsFile, single, error)) return false;
  if (!single.empty()) set.blockWorld = single.front();
  out = std::move(set);
  return true;
}

std::string DefaultLevelPresetsPath() {
  // The quoted name is the environment variable, and an empty value counts as unset; the bare
  // CUBEDIG_CONTENT_DIR below is a macro fixed at build time. A path from the variable is returned
  // without checking that the file exists.
  if (const char* dir = std::getenv("CUBEDIG_CONTENT_DIR"); dir && *dir)
    return std::string(dir) + "/levels/presets.json";
  if (std::filesystem::exists("content/levels/presets.json")) return "content/levels/presets.json";
  return std::string(CUBEDIG_CONTENT_DIR) + "/levels/presets.json";
}

}  // namespace cubedig
