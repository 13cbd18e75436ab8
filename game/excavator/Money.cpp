#include "game/excavator/Money.h"

#include <cmath>
#include <limits>

#include "engine/ui/Label.h"
#include "game/excavator/FuelSellHooks.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/TextExtension.h"

namespace cubedig {

namespace {
int SaturatedTrunc(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

int Money::Shown() {
  double shown = std::trunc(static_cast<double>(PlatformPrefs::GetFloat("Money", 0.0f)));
  if (GameManager* gm = GameManager::Instance()) shown += gm->DeltaMoney();
  return SaturatedTrunc(shown);
}

void Money::Update() { UpdateValue(); }

void Money::UpdateValue() {
  const int shown = Shown();
  if (shown == _lastMoney) return;
  if (engine::Label* label = text.Get()) TextExtension::SetNumberTextMeshUGUI(*label, shown, true);
  _lastMoney = shown;
}

void Money::MoneyBullet() {
  if (!FuelSellHooks::RewardedVideo) return;
  FuelSellHooks::RewardedVideo(engine(), "money1", [] {
    PlatformPrefs::SetFloat("Money", PlatformPrefs::GetFloat("Money", 0.0f) + 10000.0f);
  });
}

}  // namespace cubedig
