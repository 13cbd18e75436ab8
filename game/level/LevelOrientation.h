#pragma once
// Arranges the scene for the level's excavator position: which excavator
// model shows, where the arm's base, the fuel tank and the side boards go,
// which belt runs, and what is mirrored. The arm is rebuilt at its new base.

#include <vector>

#include "engine/core/Engine.h"
#include "game/run/LevelPosType.h"

namespace engine {
class RectTransform;
}

namespace cubedig {

class LevelOrientation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _rightExcavator, _leftExcavator, _archExcavator, _toptExcavator, _railExcavator;
  engine::Ref<engine::Transform> _rightStickTransform, _leftStickTransform, _archStickTransform,
      _topStickTransform, _railStickTransform;
  engine::Ref<engine::Transform> _rightOilTankTransform, _leftOilTankTransform, _archOilTankTransform,
      _topOilTankTransform;
  engine::Ref<engine::GameObject> OilTank;
  engine::Ref<engine::Transform> _leftBoard, _rightBoard, _left2Board, _right2Board;
  engine::Ref<engine::GameObject> _leftTreadmill, _rightTreadmill;
  engine::Ref<engine::Transform> _map;
  engine::Ref<engine::Transform> _levelObject;
  engine::Ref<engine::GameObject> _blueCubeObject;
  // Menu pieces anchored to one side of the screen. When the excavator
  // stands left of the wall they change sides with it, so the shop's cards
  // never cover the machine.
  std::vector<engine::Ref<engine::RectTransform>> _mirroredMenu;

  void DetermineLevelPosType(LevelPosType t);

 private:
  void Place(const engine::Ref<engine::Transform>& stick, const engine::Ref<engine::Transform>& tank);
  void MirrorMenu(bool mirrored);

  bool menuMirrored_ = false;
};

}  // namespace cubedig
