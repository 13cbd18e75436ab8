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
  engine::Ref<Sell> playerSell_;
};

}  // namespace cubedig
