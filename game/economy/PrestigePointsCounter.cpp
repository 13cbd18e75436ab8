#include "game/economy/PrestigePointsCounter.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/Label.h"
#include "game/excavator/FuelSellHooks.h"
#include "game/foundation/PlatformPrefs.h"

namespace cubedig {

int PrestigePointsCounter::Balance() {
  const double v = std::trunc(static_cast<double>(PlatformPrefs::GetFloat("PrestigePoints", 0.0f)));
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
  PlatformPrefs::SetFloat("PrestigePoints", PlatformPrefs::GetFloat("PrestigePoints", 0.0f) + kVideoReward);
}

void PrestigePointsCounter::Addpoint_1() { GrantVideoReward(); }

void PrestigePointsCounter::PointBullet() {
  if (!FuelSellHooks::RewardedVideo) return;
  // The reward outlives this call in the bridge's hands; it writes the
  // balance directly, so it needs no counter to be alive when it runs.
  FuelSellHooks::RewardedVideo(engine(), "point1", [] { GrantVideoReward(); });
}

}  // namespace cubedig
