/*
 * Switches between a start button and a countdown. Awake hides the object while the first building
 * is locked and waits for its unlock event; from then on each Update turns the time of the last
 * boost into the share still left, which picks the visible half and feeds the fill and the timer.
 */
#include "game/city/CityBuildingX2Button.h"

#include <cmath>

#include "engine/core/Listen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/city/CityBuildingManager.h"
#include "game/city/CityTime.h"

namespace cubedig {

void CityBuildingX2Button::Awake() {
  if (MultiplierText) MultiplierText->SetText("x" + std::to_string(CityBuildingManager::MULTIPLY_VALUE));
  if (FirstBuildingData && !FirstBuildingData->Unlocked()) {
    gameObject().SetActive(false);
    // Unlocking the first building is what makes the boost worth having:
    // it appears then, not only on the next visit.
    engine::Listen(FirstBuildingData->OnUnlock, *this, [this] { TryToShow(); });
  }
}

void CityBuildingX2Button::TryToShow() {
  if (FirstBuildingData && FirstBuildingData->Unlocked()) gameObject().SetActive(true);
}

std::string CityBuildingX2Button::FormatLeft(double secondsLeft) {
  // Whole seconds, cut rather than rounded, the way a time span prints.
  const long long total = secondsLeft > 0 ? static_cast<long long>(secondsLeft) : 0;
  // 247.9 seconds are cut to 247 and print as "4:07". Minutes wrap at 60, so the text has at most
  // five characters and fits the buffer.
  const long long minutes = (total / 60) % 60, seconds = total % 60;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld", minutes, seconds);
  return buffer;
}

void CityBuildingX2Button::Update() {
  CityBuildingManager* m = CityBuildingManager::Instance();
  if (!m) return;
  // These five minutes and MULTIPLY_DURATION_MINUTES belong together: the fill starts at 1 when
  // they are equal.
  const auto end = m->LastX2CollectPref() + std::chrono::minutes(5);
  const double minutesLeft = CityTime::MinutesBetween(m->Now(), end);
  const float ratio = static_cast<float>(minutesLeft) / CityBuildingManager::MULTIPLY_DURATION_MINUTES;
  // Past the end the ratio is negative, which counts as not running.
  const bool running = ratio > 0.0f;
  if (InactiveParent) InactiveParent->SetActive(!running);
  if (ActiveParent) ActiveParent->SetActive(running);
  if (!running) return;
  if (FillImage) FillImage->SetFillAmount(ratio);
  if (Timer) Timer->SetText(FormatLeft(minutesLeft * 60.0));
}

void CityBuildingX2Button::OnClick() {
  CityBuildingManager* m = CityBuildingManager::Instance();
  if (!m || m->IsX2Enable()) return;
  m->OnX2GenerationClicked();
}

}  // namespace cubedig
