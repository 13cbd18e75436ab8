#include "game/excavator/Money.h"

#include <cmath>
#include <limits>

#include "engine/ui/Label.h"
#include "game/excavator/Sell.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "game/run/RunEvents.h"
#include "game/foundation/TextExtension.h"
#include "game/inventory/SaveKeys.h"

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
  double shown = std::trunc(static_cast<double>(PlatformPrefs::GetFloat(InventoryKeys::Money, 0.0f)));
  // The run's unbanked earnings, rounded up, count as the player's already.
  Sell* sell = playerSell_.Get();
  if (!sell || !sell->gameObject().activeInHierarchy()) playerSell_ = sell = Sell::PlayerSell(engine());
  if (sell) shown += std::ceil(static_cast<double>(sell->deltaMoney));
  return SaturatedTrunc(shown);
}

void Money::Start() {
  engine::Listen(BalanceEvents::Of(scene()).MoneyChanged, *this, [this](float) { UpdateValue(); });
}

void Money::Update() { UpdateValue(); }

void Money::UpdateValue() {
  const int shown = Shown();
  if (shown == _lastMoney) return;
  if (engine::Label* label = text.Get()) TextExtension::SetNumberTextMeshUGUI(*label, shown, true);
  _lastMoney = shown;
}

void Money::MoneyBullet() {
  engine::Ref<Money> self(this);
  RunEvents::Of(*this).rewardedVideoRequested.Invoke("money1", [self] {
    if (self) Balances::AddMoney(self->scene(), 10000.0f);
  });
}

}  // namespace cubedig
