#include "game/prestige/PrestigePointsCounter.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/Label.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "game/run/RunEvents.h"
#include "game/inventory/SaveKeys.h"

namespace cubedig {

int PrestigePointsCounter::Balance() {
  const double v = std::trunc(static_cast<double>(PlatformPrefs::GetFloat(InventoryKeys::PrestigePoints, 0.0f)));
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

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
