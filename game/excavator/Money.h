#pragma once
// The money counter: the banked money plus the run's unbanked earnings.

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class Label;
}

namespace cubedig {
class Sell;
}

namespace cubedig {

class Money : public SingletonMB<Money> {
 public:
  engine::Ref<engine::Label> text;
  int _lastMoney = -1;
  // In a window a gain counts up to its figure over `countSeconds` (unscaled
  // time, easing out) so that the player sees it grow; a loss shows at
  // once. Headless nobody sees the label, so it shows every figure at once.
  // The figure itself (_lastMoney, Shown()) never lags: only the label does.
  bool countUp = false;
  float countSeconds = 0.5f;

  void Update() override;
  void UpdateValue();
  // The bonus-money control: asks the ad bridge for the cash video, handing
  // it a reward of 10,000. Whether the reward runs is the bridge's business.
  void MoneyBullet();

  void Start() override;

  // The figure the counter shows: trunc("Money") + the run's earnings,
  // saturated so that a huge saved balance shows as the largest int.
  int Shown();

 private:
  void Show(int value);
  engine::Ref<Sell> playerSell_;
  int shownOnLabel_ = 0;
  int countFrom_ = 0;
  float countElapsed_ = 0.0f;
  bool counting_ = false;
};

}  // namespace cubedig
