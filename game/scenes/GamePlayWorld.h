#pragma once
// The 3D set of a gameplay scene: camera rig, light, sky and ground, the
// selling tray under the wall with its coin chute, the two side belts, the
// five excavator models with the arm bases and tank spots of each
// arrangement, the side boards, the fuel tank and the wall itself.

#include <memory>

#include "engine/core/Engine.h"
#include "game/level/LevelPreset.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace cubedig {

class Cam;
class LevelOrientation;
class MapCreatorEditor;
class Sell;
class TreadmillController;

struct GamePlayWorld {
  engine::Camera* camera = nullptr;
  Cam* cam = nullptr;
  engine::Animator* camAnim = nullptr;
  engine::Transform* sky = nullptr;
  engine::GameObject* ground = nullptr;
  MapCreatorEditor* generator = nullptr;
  Sell* sell = nullptr;
  TreadmillController* leftBelt = nullptr;
  TreadmillController* rightBelt = nullptr;
  engine::GameObject* tank = nullptr;
};

// The wall sits above the selling tray: loose cubes fall straight into it.
inline constexpr float kWallBaseY = 0.6f;

// Builds the set into the active scene; `orientation` receives every
// transform and object its arrangements move.
GamePlayWorld BuildGamePlayWorld(engine::Engine& e, const std::shared_ptr<const LevelPresetSet>& presets,
                                 LevelOrientation& orientation);

}  // namespace cubedig
