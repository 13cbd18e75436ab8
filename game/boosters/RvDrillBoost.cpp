/*
 * A boost spans two phases: a click on the menu raises the flag, and the next run start begins the
 * countdown. One button serves as both the offer and the countdown display, so its position, text
 * and response to clicks are set anew for each role. The flag drops when the countdown or the run
 * ends, and the run's end also decides whether the boost is offered again.
 */
#include "game/boosters/RvDrillBoost.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/boosters/SaveKeys.h"
#include "game/excavator/TreadmillController.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/SaveKeys.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"
#include "game/run/UpgradeType.h"
#include "game/ui/ButtonShine.h"

namespace cubedig {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

bool RvDrillBoost::Offered(int returnCount, int size, int power, bool enabled) {
  // Return counts 3, 6, 8 and 10 qualify, while 4, 5 and 7 do not; size 7 and power 13 are the
  // highest stages still offered.
  return enabled && size <= kMaxSize && power <= kMaxPower && (returnCount == 3 || (returnCount >= 5 && returnCount % 2 == 0));
}

bool RvDrillBoost::bonusUsed() const { return PlatformPrefs::GetInt(BoosterKeys::BoostDrillUsed) == 1; }

void RvDrillBoost::SetBonusActive(bool on) {
  bonusActive_ = on;
  // The arm and the gauge ask the scene, not this component.
  RunModes::Of(*this).drillBoost = on;
}

void RvDrillBoost::Awake() {
  Show(_button, false);
  Show(_adsPlayImage, false);
  if (_timer) _timer->gameObject().SetActive(false);
  RunEvents& run = RunEvents::Of(*this);
  // The reset first, then the countdown of a boost taken on the menu.
  engine::Listen(run.OnGameStart, *this, [this] { OnGameStart(); });
  engine::Listen(run.OnGameStart, *this, [this] {
    StopCoroutine(timer_);
    timer_ = StartCoroutine(DrillBoostTimer());
  });
  engine::Listen(run.OnGameEnd, *this, [this] { OnGameEnd(); });
}

void RvDrillBoost::Start() {
  // Belts assigned beforehand are kept; the scene is searched only when the list is empty.
  if (treadmills.empty())
    for (TreadmillController* t : engine().FindObjectsOfType<TreadmillController>()) treadmills.emplace_back(t);
}

void RvDrillBoost::SetButtonPosition(engine::Vec2 p) {
  if (_button)
    if (auto* rect = _button->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(p);
}

void RvDrillBoost::SetInteractable(bool on) {
  if (_button)
    if (auto* b = _button->GetComponent<engine::Button>()) b->SetInteractable(on);
}

// Resets the display and the clock but leaves bonusActive_ alone, because it carries the menu's
// choice to DrillBoostTimer. Stopping offer_ keeps a pending offer from bringing the button back
// during the run.
void RvDrillBoost::OnGameStart() {
  StopCoroutine(offer_);
  currentTime = kSeconds;
  if (_shine) _shine->SetShine(true);
  Show(_button, false);
  Show(_adsPlayImage, false);
  if (_timer) _timer->gameObject().SetActive(false);
  Show(_buttonText, true);
  SetButtonPosition(runPosition);
}

engine::Routine RvDrillBoost::DrillBoostTimer() {
  if (!bonusActive_) co_return;
  for (auto& t : treadmills)
    if (t && t->gameObject().activeInHierarchy()) t->DrillBoosterModeStart();
  Show(_button, true);
  SetInteractable(false);
  Show(_buttonText, false);
  if (_timer) {
    _timer->gameObject().SetActive(true);
    _timer->SetText(std::to_string(currentTime));
  }
  if (_shine) _shine->SetShine(false);
  // Thirty waits of one second take the display from 30 to 0, and the boost lasts through the
  // final one.
  while (currentTime > 0) {
    co_await engine::Wait::Seconds(1.0f);
    --currentTime;
    if (_timer) _timer->SetText(std::to_string(currentTime));
  }
  // The flag drops before the skin and size are refreshed, so whatever answers them already finds
  // drillBoost off.
  SetBonusActive(false);
  Show(_button, false);
  Show(_buttonText, true);
  if (_timer) _timer->gameObject().SetActive(false);
  if (_shine) _shine->SetShine(true);
  RunEvents::Of(*this).skinReapplyRequested.Invoke();
  if (Upgrade* u = engine().FindObjectOfType<Upgrade>()) u->UpdateSize(false);
}

void RvDrillBoost::OnGameEnd() {
  // A run that ends with, say, 12 seconds left still holds the flag; after a full countdown it is
  // already down.
  if (bonusActive_) {
    SetBonusActive(false);
    if (Upgrade* u = engine().FindObjectOfType<Upgrade>()) u->UpdateLong();
  }
  for (auto& t : treadmills)
    if (t && t->gameObject().activeInHierarchy()) t->DrillBoosterModeFinish();
  SetBonusActive(false);
  StopCoroutine(timer_);
  StopCoroutine(offer_);
  timer_ = offer_ = {};
  SetButtonPosition(menuPosition);
  Show(_button, false);
  if (_timer) _timer->gameObject().SetActive(false);
  Show(_buttonText, true);
  if (Offered(PlatformPrefs::GetInt(FlowKeys::ReturnFromGame), PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Size)),
              PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Power)), Preloader::StartRVConfig.TemporaryDrillBoost))
    offer_ = StartCoroutine(CheckForButton());
}

engine::Routine RvDrillBoost::CheckForButton() {
  co_await engine::Wait::Frame();
  Show(_button, true);
  SetInteractable(true);
  // The image appears only once a boost has been taken before, so the first offer goes without it.
  Show(_adsPlayImage, bonusUsed());
}

void RvDrillBoost::ButtonCliced() {
  // Taken once, on the menu: a click during the countdown, or a second
  // one, changes nothing.
  if (bonusActive_ || !_button || !_button->activeInHierarchy() || RunState::Of(*this).canMove) return;
  ActiveBonus();
}

void RvDrillBoost::ActiveBonus() {
  // The 30 seconds do not start here, so waiting on the menu costs no boost time. The flag goes up
  // before UpdateLong because the arm reads drillBoost from the scene.
  SetBonusActive(true);
  Show(_button, false);
  PlatformPrefs::SetInt(BoosterKeys::BoostDrillUsed, 1);
  if (Upgrade* u = engine().FindObjectOfType<Upgrade>()) u->UpdateLong();
}

}  // namespace cubedig
