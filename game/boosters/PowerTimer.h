#pragma once
// The head's maximum-power state after a power pickup: a countdown of
// seconds that follows the head, extended by further pickups, ended by the
// countdown or by the run's end.

#include "engine/core/Engine.h"

namespace engine {
class ParticleSystem;
class WorldLabel;
}  // namespace engine

namespace cubedig {

class Upgrade;

class PowerTimer : public engine::Component {
 public:
  // Left at or below this, a pickup starts a new power state instead of
  // extending the one that is ending.
  static constexpr float kRunningThreshold = 0.1f;

  float timer = 0.0f;
  engine::Ref<engine::WorldLabel> _t;
  engine::Ref<engine::ParticleSystem> _start;
  engine::Ref<engine::ParticleSystem> _finish;
  engine::Ref<engine::Transform> _head;
  engine::Ref<Upgrade> _u;

  void Start() override;

  void StartTimer(float t);
  void FinishPower();
  bool powered() const { return running_; }

 private:
  engine::Routine SpendTime();
  engine::RoutineHandle spend_;
  bool running_ = false;
};

}  // namespace cubedig
