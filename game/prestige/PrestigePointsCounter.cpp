#include "game/prestige/PrestigePointsCounter.h"

#include <string>

#include "engine/ui/Label.h"
#include "game/inventory/Balances.h"
#include "game/run/RunEvents.h"

namespace cubedig {

int PrestigePointsCounter::Balance() { return Balances::WholePrestigePoints(); }

void PrestigePointsCounter::Update() {
  const int p = Balance();
  if (p != _lastPrestige)
    if (engine::Label* label = text.Get()) label->SetText(std::to_string(p));
  _lastPrestige = p;
}

void PrestigePointsCounter::GrantVideoReward() {
  Balances::AddPrestigePoints(scene(), kVideoReward);
}

void PrestigePointsCounter::Addpoint_1() { GrantVideoReward(); }

void PrestigePointsCounter::PointBullet() {
  // The reward outlives this call in the bridge's hands: a counter gone by
  // then (a scene load) grants nothing rather than touching a freed scene.
  engine::Ref<PrestigePointsCounter> self(this);
  RunEvents::Of(*this).rewardedVideoRequested.Invoke("point1", [self] {
    if (self) self->GrantVideoReward();
  });
}

}  // namespace cubedig
