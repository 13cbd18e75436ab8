/*
 * Reacts to the fuel running out: rewinds and hides up to three panels, writes the earnings, then
 * announces the empty tank.
 */
#include "game/excavator/LostFuelScreen.h"

#include <cmath>

#include "engine/render/Animator.h"
#include "engine/ui/Label.h"
#include "game/excavator/Sell.h"
#include "game/run/RunEvents.h"

namespace cubedig {

std::string LostFuelScreen::EarnedText(float deltaMoney) {
  // Rounds up, so 123.4 shows as "+124$". Zero, or a small loss such as -0.5 that rounds to it,
  // shows "+200$".
  const double up = std::ceil(static_cast<double>(deltaMoney));
  if (up == 0.0) return "+200$";
  // Earnings never approach the int range in play; the clamp only keeps a
  // corrupted figure printable.
  const long long shown = static_cast<long long>(std::fmin(std::fmax(up, -2147483648.0), 2147483647.0));
  return "+" + std::to_string(shown) + "$";
}

void LostFuelScreen::FuelLost() {
  for (engine::GameObject* panel : {_baseScreen.Get(), _getMoreMoneyScreen.Get(), _getMoreFuelScreen.Get()}) {
    if (!panel) continue;
    // The current animation is set back to its start before the panel is hidden.
    if (auto* animator = panel->GetComponent<engine::Animator>(); animator && !animator->currentStateName().empty())
      animator->Play(animator->currentStateName(), 0.0f);
    panel->SetActive(false);
  }
  Sell* sell = _sell.Get();
  if (!sell) sell = Sell::PlayerSell(engine());
  // With no Sell found, earnings count as zero.
  if (engine::Label* earned = _earned.Get()) earned->SetText(EarnedText(sell ? sell->deltaMoney : 0.0f));
  RunEvents::Of(*this).tankEmpty.Invoke();
}

}  // namespace cubedig
