#pragma once
// The authored wall: the generator on the wall object, the 6,400 cube
// objects under it (child k = x + 80y is grid column x, row y, counted
// from the bottom-left of the picture), the wall list on the cubes' parent
// and the instanced renderer that draws them in one call.
//
// Geometry: a cube is 0.1 units; the grid is centred on the wall object in
// x and stands on its origin in y, in the plane z = 0. The wall object is
// mirrored in x when a level is generated, so the cubes' rest positions are
// authored mirrored and the picture reads the right way round from the
// camera, which looks along +z.

#include <memory>

#include "engine/core/Engine.h"
#include "game/level/LevelPreset.h"

namespace cubedig {

class MapCreatorEditor;

namespace LevelWall {

inline constexpr int kGridSize = 80;
inline constexpr float kCubeSize = 0.1f;
// The cube's collider is smaller than the cube drawn: the jitter scales a
// cube by up to 1.3, and a loose cube must not start inside its neighbours.
inline constexpr float kColliderSize = 0.8f;

// Rest position of grid cell (x, y) under the cubes' parent (in cubes).
engine::Vec3 CellPosition(int x, int y);

// Fills `root` with the wall and hands the generator the preset lists.
MapCreatorEditor& Build(engine::GameObject& root, const LevelPresetSet& presets);
engine::Prefab Prefab(std::shared_ptr<const LevelPresetSet> presets);

}  // namespace LevelWall
}  // namespace cubedig
