#pragma once
// A chest's animation: "Reset" closes it, "Giggle" shakes it now and then
// while it waits to be picked, "Open" lifts the lid. The moment the lid is
// up is the animation's "opened" event (ChestAnimationTrigger), where the
// chest shows its content; it fires once per opening.

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace cubedig {

class ChestAnimationTrigger : public engine::Component {
 public:
  std::function<void()> onOpened;
  // The animation event: called when the lid is fully up.
  void ChestOpened() {
    if (onOpened) onOpened();
  }
};

class ChestVisual : public engine::Component {
 public:
  static constexpr const char* kReset = "Reset";
  static constexpr const char* kOpen = "Open";
  static constexpr const char* kGiggle = "Giggle";
  static constexpr const char* kClosedState = "Closed";

  engine::Ref<engine::Animator> animator;
  engine::Ref<ChestAnimationTrigger> trigger;
  float timeBetweenLoop = 2.0f;
  // Seconds from the open trigger to the lid being up.
  float openedAfter = 0.45f;
  bool isAlive = false;

  void ResetVisual();
  // Shakes every timeBetweenLoop seconds after `startDelay`, until stopped.
  void StartIdle(float startDelay);
  void StopIdle();
  void Open();

 private:
  engine::Routine Idle(float startDelay);
  engine::Routine Opening();
  engine::RoutineHandle idle_, opening_;
};

}  // namespace cubedig
