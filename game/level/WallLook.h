#pragma once
// How a level's wall looks beyond its cubes, on the wall object:
// - cubes resting in the wall are drawn square to the picture (their
//   bodies keep the turn and size the wall gave them; only the drawing
//   settles), so neighbours meet without seams or slivers of side faces
//   and an intact wall is one face per cube; a cube shows its real pose
//   from the moment it moves;
// - a dim copy of the picture behind the cubes, so a dug hole reads as
//   carved into the picture instead of cut out of the sky;
// - a soft shadow on the ground at the foot of the wall.
// Presentation only: the game reads none of it, and a game that draws no
// pixels (headless) builds none of it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace cubedig {

class WallLook : public engine::Component {
 public:
  // The wall's renderer and the cubes' parent (child k is wall cube k).
  engine::Ref<engine::CubeWallRenderer> wall;
  engine::Ref<engine::Transform> cubes;
  // How bright the picture behind the cubes is drawn, and its depth behind
  // the cubes' front faces, in cubes.
  static constexpr float kBackingBrightness = 0.34f;
  static constexpr float kBackingDepth = 0.92f;

  void Awake() override;
  void LateUpdate() override;
  // Settles every intact cube into its cell (see above).
  void SettleCubes();

  engine::MeshRenderer* backing() const { return backing_.Get(); }

 private:
  bool drawn_ = false;
  uint64_t settledVersion_ = 0;
  engine::Ref<engine::MeshRenderer> backing_;
};

}  // namespace cubedig
