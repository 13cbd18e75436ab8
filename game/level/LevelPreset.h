#pragma once
// One level picture and how it is shown: the arrangement of the excavator,
// where the wall stands, the wall's materials and how hard its cubes are.
// Presets are authored content (content/levels/presets.json) shared
// read-only by every scene that shows a level.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/run/LevelPosType.h"

namespace cubedig {

struct LevelPreset {
  std::string name;
  cubedig::LevelPosType LevelPosType = cubedig::LevelPosType::Right;
  engine::Vec3 LevelPosition{0.0f};
  std::shared_ptr<engine::Texture> Sprite;
  std::shared_ptr<engine::Material> Material;
  std::shared_ptr<engine::Material> OptimizedMaterial;
  float difficultyMultiplier = 1.0f;
  // Authored with the level; nothing reads them.
  std::vector<float> DifficultyPoints;
};

using LevelPresetRef = std::shared_ptr<const LevelPreset>;

// Every list the level generator chooses from.
struct LevelPresetSet {
  std::vector<LevelPresetRef> main;
  std::vector<LevelPresetRef> house;
  std::vector<LevelPresetRef> startPos;
  std::vector<LevelPresetRef> rails;
  LevelPresetRef bonus;
  LevelPresetRef blockWorld;
};

// The generator samples pixel (10x + 5, 10y + 5) of an 80 x 80 grid.
inline constexpr int kMinLevelPictureSize = 800;

// A preset for a picture already in memory; its materials show the picture.
LevelPresetRef MakeLevelPreset(std::string name, std::shared_ptr<engine::Texture> picture,
                               cubedig::LevelPosType type = cubedig::LevelPosType::Right,
                               float difficultyMultiplier = 1.0f, engine::Vec3 position = engine::Vec3(0.0f));

// Checks that a picture can be sampled by the generator; on failure `error`
// names the file and the reason.
bool ValidateLevelPicture(const engine::Texture* picture, const std::string& file, std::string& error);

// Reads presets.json and every picture it names (paths relative to the
// file's folder). Fails with a message naming the file and the reason for a
// missing or malformed file, a missing, unreadable or too small picture, an
// unknown arrangement, or an empty main list.
bool LoadLevelPresets(const std::string& presetsFile, LevelPresetSet& out, std::string& error);

// content/levels/presets.json under the content directory the game runs
// from (CUBEDIG_CONTENT_DIR, else ./content, else the source tree's).
std::string DefaultLevelPresetsPath();

}  // namespace cubedig
