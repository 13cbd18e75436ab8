#pragma once
// The computer's steering: the opponent's head heads straight for a random
// point of the picture and changes its mind on arrival or after three
// seconds, so it wanders the wall and never stays stuck for long. It also
// gives every new opponent head its digging rule (OpponentHead).
//
// The rectangle targets are drawn in shrinks to what is left of the picture
// (within MinBounds / MaxBounds): a random walk over the whole wall would
// take for ever to find the last few cubes of a corner, and the match only
// ends when they are gone.

#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class Rigidbody;
}

namespace cubedig {

class OpponentControl : public engine::Component {
 public:
  static constexpr float kArriveSquared = 1.0f;
  static constexpr float kMindChange = 3.0f;
  // Slower than this for this long counts as jammed.
  static constexpr float kStuckSpeed = 0.25f;
  static constexpr float kStuckSeconds = 0.75f;

  engine::Ref<engine::Rigidbody> _head;
  float _speedKf = 1.0f;
  engine::Vec2 MaxBounds{1.0f, 1.0f};
  engine::Vec2 MinBounds{0.0f, 0.0f};
  engine::Vec3 currentTarget{0.0f};
  float lastDecision = 0.0f;
  // The digging strength of the opponent's heads, set with its arm.
  int headAmount = 6;
  // With this many intact cubes left or fewer, targets are the cubes themselves.
  int endgameCubes = 400;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void SetHead(engine::Rigidbody* h);
  // The rectangle targets are drawn in now.
  void TargetArea(engine::Vec2& min, engine::Vec2& max) const;

  // The intact cubes' box (padded) within the bounds; the bounds when
  // there are none or the two do not meet.
  static void Shrink(const std::vector<engine::Vec3>& intact, engine::Vec2 minBounds, engine::Vec2 maxBounds,
                     engine::Vec2& min, engine::Vec2& max);
  // The velocity towards the target; none when already there.
  static engine::Vec3 Steer(engine::Vec3 from, engine::Vec3 to, float speed);

 private:
  void NewTarget();
  std::vector<engine::Vec3> Intact() const;
  engine::Vec3 lastPosition_{0.0f};
  float stuck_ = 0.0f;
};

}  // namespace cubedig
