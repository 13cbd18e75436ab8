#pragma once
// Builds the level's cube wall from its picture: every cell of the 80 x 80
// grid whose sample pixel is opaque becomes an intact cube showing that
// pixel's colour; every other cell is hidden.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/Mesh.h"
#include "game/level/LevelPreset.h"

namespace cubedig {

class LevelOrientation;
class Map;

class MapCreatorEditor : public engine::Component {
 public:
  static constexpr int kVerticesPerCube = 24;

  engine::Ref<cubedig::Map> _map;
  std::vector<LevelPresetRef> _levelPresets;
  std::vector<LevelPresetRef> _levelPresetsAB;
  std::vector<LevelPresetRef> _levelPresetsStartPosAB;
  std::vector<LevelPresetRef> _levelPresetsRailsAB;
  LevelPresetRef _bonuslevelPreset;
  LevelPresetRef _minecraftlevelPreset;
  LevelPresetRef _DrawMyLevelPreset;
  // The wall mesh's UV channel: 24 entries per cube, in child order.
  std::shared_ptr<engine::Mesh> _simpleMesh;
  // Draws the cubes; cube k of the renderer is child k of _parent.
  engine::Ref<engine::CubeWallRenderer> _simpleMeshRen;
  engine::Ref<engine::Transform> _parent;
  float X = 0.00815f;
  float Y = 0.025f;
  glm::ivec2 m_GeneratedLevelSize{80, 80};
  std::vector<engine::Vec3> blocksPoses;
  std::vector<engine::Vec2> trashHolder;
  int _level = 0;
  LevelPresetRef CurrentLevel;
  int thisLevelIndex = 0;
  std::shared_ptr<engine::Texture> _currentSprite;
  LevelPosType levelPosType = LevelPosType::Right;
  bool IsBonusLevel = false;

  void Start() override;

  void GetCurrentLevel(int lastLevelIndex);
  void LevelChosen(int index, LevelPresetRef preset);
  void GenerateLevel();
  void ResetCubes();
  bool IsDrawing() const;
  cubedig::Map* Map() const;

  // The material the wall was last drawn with.
  const std::shared_ptr<engine::Material>& currentMaterial() const { return material_; }

 private:
  void Show(int index, const LevelPresetRef& preset);
  int CellCount() const { return m_GeneratedLevelSize.x * m_GeneratedLevelSize.y; }

  std::shared_ptr<engine::Material> material_;
  engine::Ref<LevelOrientation> orientation_;
  bool orientationSearched_ = false;
};

}  // namespace cubedig
