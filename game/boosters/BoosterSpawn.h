#pragma once
// Places up to two pickups on cubes within the arm's reach at the start of
// every run: the longer the arm, the more may appear (none with the
// shortest arm).

#include <vector>

#include "engine/core/Engine.h"

namespace cubedig {

class BoosterSpawn : public engine::Component {
 public:
  static constexpr float kPickupZ = -0.135f;
  static constexpr int kMaxPickups = 2;

  // The reach around the arm's base for each arm length stage.
  std::vector<float> _radiouses;
  engine::Prefab _boosterBoj;
  std::vector<engine::Ref<engine::Transform>> avaliblePoints;
  std::vector<engine::Ref<engine::GameObject>> _currentBoosters;

  void Start() override;

  // Removes the old pickups and places new ones a moment later.
  void Refrash();

  // The radius for a length stage; the last one past the end, 0 with none.
  float RadiusFor(int length) const;
  // How many pickups a draw n (0..length) places.
  static int PickupsFor(int n) { return n < 0 ? 0 : (n < kMaxPickups ? n : kMaxPickups); }

 private:
  engine::Routine SwichCollider();
  engine::RoutineHandle routine_;
};

}  // namespace cubedig
