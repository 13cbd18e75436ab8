#pragma once
// The drill boost offered on the menu between some runs: taken, the next
// run starts with the boosted arm and head for 30 seconds, burning no fuel,
// the belts running in drill mode. The button then shows the countdown.

#include <vector>

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace cubedig {

class ButtonShine;
class TreadmillController;

class RvDrillBoost : public SingletonMB<RvDrillBoost> {
 public:
  static constexpr int kSeconds = 30;
  static constexpr int kMaxSize = 7;
  static constexpr int kMaxPower = 13;

  engine::Ref<engine::GameObject> _button;
  engine::Ref<engine::GameObject> _adsPlayImage;
  engine::Ref<engine::GameObject> _buttonText;
  engine::Ref<ButtonShine> _shine;
  engine::Ref<engine::Label> _timer;
  // Where the button sits on the menu and during the run it boosts.
  engine::Vec2 menuPosition{-170.0f, -340.0f};
  engine::Vec2 runPosition{0.0f, -340.0f};
  std::vector<engine::Ref<TreadmillController>> treadmills;
  int currentTime = kSeconds;

  void Awake() override;
  void Start() override;

  bool bonusActive() const { return bonusActive_; }
  bool bonusUsed() const;
  void ButtonCliced();

  // After a run whose end leaves this return count, with these stages.
  static bool Offered(int returnCount, int size, int power, bool enabled);

 private:
  void SetBonusActive(bool on);
  void ActiveBonus();
  void OnGameStart();
  void OnGameEnd();
  void SetButtonPosition(engine::Vec2 p);
  void SetInteractable(bool on);
  engine::Routine DrillBoostTimer();
  engine::Routine CheckForButton();
  engine::RoutineHandle timer_, offer_;
  bool bonusActive_ = false;
};

}  // namespace cubedig
