/*
 * Adds the saved money and the run's unbanked earnings into one figure and puts it on a label.
 * UpdateValue runs every frame and on the money-changed event; it compares a fresh Shown() with
 * _lastMoney and either writes the new figure at once or starts a count that Update then advances.
 * Two figures are kept apart: _lastMoney is the true amount, shownOnLabel_ is what the label
 * currently reads.
 */
#include "game/excavator/Money.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "game/excavator/Sell.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "game/run/RunEvents.h"
#include "game/foundation/TextExtension.h"
#include "game/inventory/SaveKeys.h"

namespace cubedig {

namespace {
// Casting a double outside the int range is undefined behaviour, so the limits are tested before
// the cast; NaN becomes 0.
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
  // Looked up again whenever the cached one is gone or inactive, so the earnings come from the
  // active run's seller.
  if (!sell || !sell->gameObject().activeInHierarchy()) playerSell_ = sell = Sell::PlayerSell(engine());
  // Saved money of 120.9 with 3.2 earned shows 120 + 4 = 124.
  if (sell) shown += std::ceil(static_cast<double>(sell->deltaMoney));
  return SaturatedTrunc(shown);
}

void Money::Start() {
  const engine::Renderer* renderer = engine().GetSystem<engine::Renderer>();
  countUp = renderer && renderer->drawsPixels();
  engine::Listen(BalanceEvents::Of(scene()).MoneyChanged, *this, [this](float) { UpdateValue(); });
}

void Money::Update() {
  UpdateValue();
  if (!counting_) return;
  countElapsed_ += time().UnscaledDeltaTime();
  const float k = countSeconds > 0.0f ? std::min(1.0f, countElapsed_ / countSeconds) : 1.0f;
  // Cubic ease-out: half way through (k = 0.5) the label has already covered 1 - 0.125 = 87.5% of
  // the gain.
  const float eased = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);
  Show(static_cast<int>(std::lround(countFrom_ + (static_cast<double>(_lastMoney) - countFrom_) * eased)));
  if (k >= 1.0f) counting_ = false;
}

void Money::Show(int value) {
  shownOnLabel_ = value;
  if (engine::Label* label = text.Get()) TextExtension::SetNumberTextMeshUGUI(*label, value, true);
}

void Money::UpdateValue() {
  const int shown = Shown();
  if (shown == _lastMoney) return;
  // A gain counts on from what the label shows now, even mid-count.
  const bool count = countUp && _lastMoney >= 0 && shown > shownOnLabel_;
  _lastMoney = shown;
  if (count) {
    countFrom_ = shownOnLabel_;
    countElapsed_ = 0.0f;
    counting_ = true;
    return;
  }
  counting_ = false;
  Show(shown);
}

void Money::MoneyBullet() {
  // The reward may run much later, so it holds a checked reference instead of a bare pointer.
  engine::Ref<Money> self(this);
  RunEvents::Of(*this).rewardedVideoRequested.Invoke("money1", [self] {
    if (self) Balances::AddMoney(self->scene(), 10000.0f);
  });
}

}  // namespace cubedig
