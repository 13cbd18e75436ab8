#pragma once
// The rail arm's carriage: it rolls along the rail after the digging head
// and stays on the stretch of rail the length stage opened. Local x runs
// from the rail's start (0) towards the wall (negative); the lower end is
// the joint's linear limit from its anchor on the rail.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ConfigurableJoint;
class Transform;
}  // namespace engine

namespace cubedig {

class RailsXConstraint : public engine::Component {
 public:
  engine::Ref<engine::Transform> Head;
  engine::Ref<engine::ConfigurableJoint> Joint;
  bool FollowPlayer = true;
  float Speed = 3.0f;

  void Update() override;

  // One frame's step of the carriage: from x towards headX by the share t
  // of the way (clamped to the whole way, so a long frame never carries it
  // past the head), no lower than `lowest` when there is one, never above
  // the rail's start.
  static float Step(float x, float headX, float t, bool follow, const float* lowest);
};

}  // namespace cubedig
