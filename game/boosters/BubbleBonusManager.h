#pragma once
// The bubble on the menu: it drifts between a few spots, its picture
// flicking between bonus pictures, and a tap on it grants one of three
// bonuses for the next run: double money, extra bonus fuel, or a free
// upgrade stage. The bonus fuel it adds is read by the fuel gauge.

#include <vector>

#include "engine/core/Engine.h"
#include "game/run/FeatureSlots.h"
#include "game/run/UpgradeType.h"

namespace engine {
class Animator;
class Label;
class RectTransform;
}  // namespace engine

namespace cubedig {

enum class BonusType { Fuel = 0, Money = 1, Upgrade = 2 };

class BubbleBonusManager : public engine::Component, public FuelMultiplierSource {
 public:
  static constexpr float kStep = 0.3f;        // anchored units per physics step
  static constexpr float kArrived = 1.0f;
  static constexpr float kContentSeconds = 0.4f;
  static constexpr int kRedraws = 5;
  static constexpr float kFuelCap = 2.0f;     // fuel is offered while at or below

  engine::Ref<engine::GameObject> _bubbleObject;
  engine::Ref<engine::RectTransform> _bubbleObjectTransform;
  engine::Ref<engine::GameObject> _bonusPanel;
  engine::Ref<engine::GameObject> _doubleMoneyPanel, _oilPanel, _longUpgradePanel, _oilUpgradePanel,
      _powerUpgradePanel, _sizeUpgradePanel;
  engine::Ref<engine::Label> _oilKfText;
  engine::Ref<engine::GameObject> _bonusHolder;
  std::vector<engine::Ref<engine::RectTransform>> _movePoints;
  engine::Ref<engine::Animator> bonusAnimator;
  float fuelMultiplicator = 1.0f;
  std::vector<float> fuelMultiplicators;

  void Start() override;
  float FuelMultiplicator() const override { return fuelMultiplicator; }

  void ShowBubble();
  void DisableBubble();
  void BubbleClicked();
  void CloseBonusPanel();

  BonusType lastBonus() const { return last_; }
  int shownPicture() const { return shown_; }

  // The bonuses on offer, in order: money always, fuel while the factor is
  // at most 2, an upgrade while one can still be raised.
  static std::vector<BonusType> Candidates(float fuelMultiplicator, bool canUpgrade);
  // Up to kRedraws redraws away from the last index; never loops forever.
  static int NextPicture(int last, int count, engine::Random& random);

 private:
  void ActiveBonus();
  void HoldWindow(bool on);
  engine::GameObject* UpgradePanel(UpgradeType type) const;
  engine::Routine ChangeContent();
  engine::Routine BubbleMove();
  BonusType last_ = BonusType::Money;
  int shown_ = 0;
  bool windowHeld_ = false;
};

}  // namespace cubedig
