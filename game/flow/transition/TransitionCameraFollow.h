#pragma once
// The hand-over from the journey's camera to the new level's: the old
// camera glides a tenth of the way toward the new one each frame, position
// and field of view, and is destroyed once both agree within 0.1 (or after
// `maxSeconds`), leaving the new scene's own camera. It sits on the old
// camera's object, so it outlives the journey's controller.

#include "engine/core/Engine.h"

namespace engine {
class Camera;
}

namespace cubedig {

class TransitionCameraFollow : public engine::Component {
 public:
  engine::Ref<engine::Camera> target;
  float minSeconds = 2.0f;
  float maxSeconds = 8.0f;
  float tolerance = 0.1f;

  void Update() override;

  // One frame of the glide; true when the old camera has arrived.
  static bool Step(engine::Transform& self, engine::Camera& own, const engine::Camera& to, float tolerance);

 private:
  float elapsed_ = 0.0f;
};

}  // namespace cubedig
