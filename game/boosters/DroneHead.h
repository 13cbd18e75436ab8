#pragma once
// The drill under a drone: every physics step each intact cube in its
// reach breaks loose with a chance set by the drone's strength (the
// player's head power); it glows for a second after its last contact.

#include "engine/core/Engine.h"

namespace engine {
class Collider;
}

namespace cubedig {

class GameplayAudio;
class GameplayHaptic;
class MapCreatorEditor;
class Progress;

class DroneHead : public engine::Component {
 public:
  engine::Ref<engine::GameObject> DrillFX;
  engine::Ref<Progress> progress;
  engine::Ref<GameplayAudio> gameplayAudio;
  engine::Ref<GameplayHaptic> gameplayHaptic;
  int amount = 0;
  float _drillEnableTimer = 0.0f;
  engine::Ref<MapCreatorEditor> generator;

  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;

  void SetDrillEnabled(bool on);
  bool drillEnabled() const { return enabled_; }
  // The upper bound of the draw (exclusive): 1 in (n - 1) breaks a cube.
  static int DrawBound(int amount, bool bonusLevel) { return bonusLevel ? 10 : 31 - amount; }
  int freed() const { return freed_; }

 private:
  bool OnBonusLevel() const;
  bool enabled_ = false;
  int freed_ = 0;
};

}  // namespace cubedig
