#pragma once
// Tap-to-target steering: while the screen is held, taps are cast onto the
// invisible "TapPlane" and the head steers straight towards the last point
// hit; an arrow from the target to the head shows the way.

#include <array>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/run/MoveDirection.h"

namespace cubedig {

class TapControl : public MoveDirection {
 public:
  static constexpr float kStopDistance = 0.05f;
  static constexpr float kRayLength = 50.0f;

  engine::Vec2 direction{0.0f};
  engine::Vec2 currentTarget{0.0f};
  // Mask of the layer "TapPlane"; looked up on start when left at 0.
  int layerMask = 0;
  bool canControl = false;
  bool tapControlChosen = false;
  bool valid = false;
  bool pressed = false;
  engine::Ref<engine::Transform> wayTrajectory;
  std::array<engine::Ref<engine::MeshRenderer>, 2> directionSprites;
  engine::Color minDistanceColor{0.35f, 0.9f, 0.35f, 1.0f};
  engine::Color maxDistanceColor{1.0f, 0.55f, 0.15f, 1.0f};
  engine::Ref<engine::GameObject> _guide;
  engine::Ref<engine::Transform> _headPos;

  engine::Vec2 Direction() const override { return direction; }

  void Start() override;
  void FixedUpdate() override;

  void StartControl();
  void StopControl();

  // Steers towards currentTarget from the head's position and draws the
  // arrow (steps 2 to 4 of a physics step).
  void Steer(engine::Vec2 headPosition);

 private:
  engine::Routine GuideRoutine();
};

}  // namespace cubedig
