/*
 * Builds the wall under a given root: a scaled parent with one tagged, collidable object per grid
 * cell, and the renderer, look, list and generator components wired together. The generator's
 * Start copies the cubes' positions as rest poses, so they must be final by then.
 */
#include "game/level/LevelWall.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/Mesh.h"
#include "game/level/Map.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/WallLook.h"

namespace cubedig::LevelWall {

engine::Vec3 CellPosition(int x, int y) {
  // half is 40, so column 0 sits at x = 39.5 and column 79 at -39.5, while rows run from y = 0.5
  // to 79.5.
  const float half = static_cast<float>(kGridSize) * 0.5f;
  return {half - 0.5f - static_cast<float>(x), static_cast<float>(y) + 0.5f, 0.0f};
}

MapCreatorEditor& Build(engine::GameObject& root, const LevelPresetSet& presets) {
  engine::Engine& e = root.engine();
  engine::GameObject& parent = e.CreateGameObject("Cubes", &root.transform());
  parent.transform().SetLocalScale(engine::Vec3(kCubeSize));
  auto& map = parent.AddComponent<Map>();
  auto& wall = root.AddComponent<engine::CubeWallRenderer>();
  // Rows outside, columns inside: the generator uses index x + 80y for both the children and the
  // renderer's cubes, so both must be added in this order.
  for (int y = 0; y < kGridSize; ++y)
    for (int x = 0; x < kGridSize; ++x) {
      engine::GameObject& cube = e.CreateGameObject("Cube", &parent.transform());
      cube.SetTag("Finish");
      cube.transform().SetLocalPosition(CellPosition(x, y));
      cube.AddComponent<engine::BoxCollider>(engine::Vec3(kColliderSize));
      wall.AddCube(cube.transform(), engine::Vec2(0.0f));
    }

  auto& look = root.AddComponent<WallLook>();
  look.wall = &wall;
  look.cubes = &parent.transform();

  auto& gen = root.AddComponent<MapCreatorEditor>();
  gen._map = &map;
  gen._parent = &parent.transform();
  gen._simpleMeshRen = &wall;
  gen._simpleMesh = std::make_shared<engine::Mesh>("Wall UVs");
  // Our pictures are the wall's texture: one step per grid cell.
  gen.X = 1.0f / static_cast<float>(kGridSize);
  gen.Y = 1.0f / static_cast<float>(kGridSize);
  gen._levelPresets = presets.main;
  gen._levelPresetsAB = presets.house;
  gen._levelPresetsStartPosAB = presets.startPos;
  gen._levelPresetsRailsAB = presets.rails;
  gen._bonuslevelPreset = presets.bonus;
  gen._minecraftlevelPreset = presets.blockWorld;
  return gen;
}

engine::Prefab Prefab(std::shared_ptr<const LevelPresetSet> presets) {
  // The captured shared_ptr keeps the presets alive for as long as the prefab can build; it must
  // not be null.
  return engine::Prefab{"Level Wall", [presets](engine::GameObject& root) { Build(root, *presets); }};
}

}  // namespace cubedig::LevelWall
