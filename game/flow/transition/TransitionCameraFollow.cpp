/*
 * Moves the old camera toward the target's position and field of view frame by frame, then
 * destroys its own object on arrival, on timeout or once the target is gone.
 */
#include "game/flow/transition/TransitionCameraFollow.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace cubedig {

bool TransitionCameraFollow::Step(engine::Transform& self, engine::Camera& own, const engine::Camera& to,
                                  float tolerance) {
  const engine::Vec3 goal = to.transform().position();
  // A fixed share never quite closes the gap (10 becomes 9, then 8.1), hence the tolerance.
  self.SetPosition(engine::Vector::LerpUnclamped(self.position(), goal, 0.1f));
  own.fieldOfView = engine::Mathf::LerpUnclamped(own.fieldOfView, to.fieldOfView, 0.1f);
  return engine::Vector::Distance(self.position(), goal) < tolerance &&
         std::fabs(own.fieldOfView - to.fieldOfView) < tolerance;
}

void TransitionCameraFollow::Update() {
  elapsed_ += time().UnscaledDeltaTime();
  auto* own = GetComponent<engine::Camera>();
  const engine::Camera* to = target.Get();
  // Nothing left to follow: the new scene's camera is the only one wanted.
  if (!own || !to) {
    engine().Destroy(&gameObject());
    return;
  }
  const bool arrived = Step(transform(), *own, *to, tolerance);
  // An early arrival still waits for minSeconds; maxSeconds ends the glide even if the target
  // keeps moving.
  if ((arrived && elapsed_ >= minSeconds) || elapsed_ >= maxSeconds) engine().Destroy(&gameObject());
}

}  // namespace cubedig
