#pragma once
// The opponent's digging rule, on the head of the opponent's arm. The arm's
// shared head (excavator/Head, marked as the opponent's) does the work of
// every head: it keeps the cubes it touches, knocks them loose, counts them
// on the opponent's side of the bar and releases pickups. This part sets
// how often it knocks: one chance in (30 - amount) per physics step, one in
// nine on a bonus picture, whatever the level's difficulty; cards never
// raise it.

#include "engine/core/Engine.h"

namespace cubedig {

class Head;
class MapCreatorEditor;

class OpponentHead : public engine::Component {
 public:
  static constexpr int kMaxAmount = 29;

  int amount = 0;
  float rotationSpeed = 0.0f;
  engine::Ref<MapCreatorEditor> _mapGenerator;

  void Start() override;
  void FixedUpdate() override;

  // The shared head's roll for this rule: a draw from 1 to roll - 1 that
  // must come up 1. `amount` outside 0..29 is taken as the nearest end.
  static int Roll(int amount, bool bonusLevel);
  static float RotationSpeed(int amount);

 private:
  void Apply();
};

}  // namespace cubedig
