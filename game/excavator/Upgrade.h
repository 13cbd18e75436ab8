#pragma once
// Builds the player's arm from the saved stages: the template of the
// length stage, the head's size and its power. In a duel it also builds the
// opponent's arm from the duel stages of both sides.

#include <vector>

#include "engine/core/Engine.h"
#include "game/excavator/StickUpgradeLevels.h"

namespace engine {
class Rigidbody;
}

namespace cubedig {

class Head;
struct DuelArmStages;

class Upgrade : public engine::Component {
 public:
  std::vector<engine::Prefab> _stickLevels;
  std::vector<StickUpgradeLevels> _customStickLevels;
  engine::Prefab _railsStick;
  std::vector<engine::Prefab> _opponentStickTemplates;
  engine::Vec3 _stickPosition{0.58f, 0.0f, 0.0f};
  engine::Quat _stickRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::GameObject> _currentStick;
  engine::Ref<engine::GameObject> _opponentStick;
  int _lastPlayerLength = -1;
  int _lastOpponentLength = -1;

  void Awake() override;

  void UpdateAllStage();
  void UpdateLong();
  void UpdateSize(bool max);
  void UpdatePower(bool max);
  void UpdateOil();
  void MaxPower() { UpdateSize(true); }
  void CurrentPower() { UpdateSize(false); }

  void PlayerUpgraded();
  void OpponentUpgraded();
  void RefreshOpponentStick();
  void UpdatePlayerLength();
  void UpdatePlayerSize(bool max);
  void UpdateOpponentLength();
  void UpdateOpponentSize(bool max);

  // The head of an arm: the head object is the arm's child number 1.
  static Head* HeadOf(engine::GameObject* arm);
  Head* PlayerHead() const { return HeadOf(_currentStick.Get()); }
  Head* OpponentHead() const { return HeadOf(_opponentStick.Get()); }

  // The head scale outside a duel for the size stage and skin bonus.
  static float HeadScale(int size, int skinSizePercent, bool betterScaling);
  // Power for the power stage and skin bonus (percent), before boosts.
  static int HeadPower(int power, int skinPowerPercent, bool betterScaling);
  // The capsule radius for a size stage.
  static float HeadRadius(int size);

 private:
  bool Boosted() const;
  bool Duel() const;
  bool DuelStages(DuelArmStages& player, DuelArmStages& opponent) const;
  void ApplyCustomTemplates();
  void RegisterHead(Head* head);
  void ScaleHead(Head* head, float s);
  void PowerHead(Head* head, bool max, bool opponent);
  engine::GameObject* BuildArm(const engine::Prefab& prefab, engine::Vec3 position, engine::Quat rotation);
  void DestroyArm(engine::Ref<engine::GameObject>& arm);
  void FreeEveryHead();
  engine::Routine RefreshOpponentNextFrame();
};

}  // namespace cubedig
