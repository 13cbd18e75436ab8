#pragma once
// The digging head at the tip of the arm. It keeps the intact cubes it
// touches and, on every physics step, knocks each loose with chance
// 1 / (roll - 1), the roll being set by the head's power and the level's
// difficulty.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/LooseCube.h"

namespace cubedig {

class GameplayAudio;
class GameplayHaptic;
class MapCreatorEditor;
class Progress;

class Head : public engine::Component {
 public:
  static constexpr int kMaxAmount = 29;
  // How far a loose cube steps out of the wall towards the viewer, so it
  // falls in front of the cubes still in place instead of being squeezed
  // out between them.
  static constexpr float kLooseCubeOffset = LooseCube::kOffset;
  static constexpr float kLooseCubeMass = LooseCube::kMass;

  std::vector<engine::Ref<engine::Rigidbody>> _rigs;
  bool isOpponent = false;
  int amount = 0;
  float rotationSpeed = 0.0f;
  int _randomRoll = 31;
  std::vector<engine::Ref<engine::Collider>> _colliders;
  // The servo machine's item id in the inventory.
  std::string servoUpgrade = "SERVO";
  engine::Ref<Progress> progress;
  engine::Ref<GameplayAudio> gameplayAudio;
  engine::Ref<GameplayHaptic> gameplayHaptic;
  engine::Ref<MapCreatorEditor> _mapGenerator;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void SetKinematic(bool kinematic);
  void UpdateDifficulty();
  void UpdateRotationSpeed();
  void AddPhysics(engine::Collider& cube);

  // Knock-loose roll for a power and a level difficulty.
  static int RandomRoll(float difficultyMultiplier, int amount);

 private:
  void Knocked(engine::Collider& cube);
  // A parked arm rests against the wall between runs; it keeps the cubes it
  // touches but knocks none loose until a run frees it.
  bool parked_ = false;
};

}  // namespace cubedig
