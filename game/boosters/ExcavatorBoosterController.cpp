/*
 * Run events drive two routines: one waits for enough progress and then reveals the button with a
 * random booster, the other waits for eco mode to end and then folds the solar panel. CurrentBoost
 * links the draw to the click, since SetBooster stores it and AwardBooster acts on it. The start
 * and the end of a run stop both routines, so a wait begun in one run does not carry over into the
 * next.
 */
#include "game/boosters/ExcavatorBoosterController.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/boosters/SaveKeys.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Sell.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/level/Progress.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/flow/SaveKeys.h"

namespace cubedig {

namespace {
int ReturnCount() { return PlatformPrefs::GetInt(FlowKeys::ReturnFromGame); }
}  // namespace

bool ExcavatorBoosterController::FirstUse() const { return PlatformPrefs::GetInt(BoosterKeys::FirstTimeRVBoost) == 0; }
void ExcavatorBoosterController::SetFirstUse(bool value) {
  PlatformPrefs::SetInt(BoosterKeys::FirstTimeRVBoost, value ? 0 : 1);
}

// Each limit belongs to the third below it: 0.2 gives the multiplier, 0.5 the fuel and 0.9 the
// missile.
BoostButtonType ExcavatorBoosterController::OfferFor(float r) {
  if (r <= 0.33333334f) return BoostButtonType::Multiplier;
  if (r <= 0.6666667f) return BoostButtonType::ExtraOil;
  return BoostButtonType::Missile;
}

void ExcavatorBoosterController::Awake() {
  if (BoostButton) BoostButton->SetActive(false);
  if (_solarPanel) _solarPanel->SetActive(false);
  RunEvents& run = RunEvents::Of(*this);
  engine::Listen(run.OnGameStart, *this, [this] { OnGameStart(); });
  engine::Listen(run.OnGameEnd, *this, [this] { OnGameEnd(); });
}

void ExcavatorBoosterController::StopRoutines() {
  StopCoroutine(check_);
  StopCoroutine(eco_);
  check_ = {};
  eco_ = {};
}

void ExcavatorBoosterController::OnGameStart() {
  if (BoostButton) BoostButton->SetActive(false);
  StopRoutines();
  // Return counts 6, 8 and 10 pass this test, while 5 and 7 do not.
  if (Preloader::ABTestConfig.RVBoosters && OffersOnReturnCount(ReturnCount())) check_ = StartCoroutine(CheckForButton());
  if (RunState::Of(*this).EcoMode) {
    if (engine::GameObject* panel = _solarPanel.Get()) {
      panel->SetActive(true);
      // A tween left over from an earlier run would fight the new one, so it is killed before the
      // panel is flattened to a twentieth of its height and springs up.
      engine::Tweens::Kill(panel->transform());
      panel->transform().SetLocalScale(engine::Vec3(1.0f, 0.05f, 1.0f));
      engine::Tweens::Scale(panel->transform(), engine::Vec3(1.0f), 0.6f).SetEase(engine::Ease::OutBack);
    }
    eco_ = StartCoroutine(CheckEco());
  } else if (_solarPanel) {
    _solarPanel->SetActive(false);
  }
}

engine::Routine ExcavatorBoosterController::CheckForButton() {
  co_await engine::Wait::Frame();
  if (VideoImage) VideoImage->SetActive(!FirstUse());
  // The missile only fills the button while it is hidden; the real offer is drawn once the
  // threshold is reached.
  SetBooster(BoostButtonType::Missile);
  threshold_ = random().Range(20, 40);
  // Progress is looked up again every frame, so while there is none the routine just keeps
  // waiting.
  for (;;) {
    Progress* progress = Progress::Instance();
    if (progress && progress->Pr() >= threshold_) break;
    co_await engine::Wait::Frame();
  }
  if (BoostButton) BoostButton->SetActive(true);
  SetBooster(OfferFor(random().Range(0.0f, 1.0f)));
}

void ExcavatorBoosterController::SetBooster(BoostButtonType type) {
  CurrentBoost = type;
  // Without a matching entry the button keeps its former look, though CurrentBoost has already
  // changed and decides the grant.
  for (const BoostButtonSettings& s : ButtonSettings) {
    if (s.ButtonType != type) continue;
    if (BoostDescription) BoostDescription->SetText(s.ButtonText);
    if (icon) {
      icon->SetSprite(s.sprite);
      icon->SetColor(s.color);
    }
  }
}

void ExcavatorBoosterController::OnClick() {
  // A click on a hidden button (a controller press in the same frame as
  // the run's end) grants nothing.
  if (!BoostButton || !BoostButton->activeInHierarchy()) return;
  BoostButton->SetActive(false);
  StopRoutines();
  // Every offer shown is a grant: the first use also records itself, so
  // later offers carry the badge.
  AwardBooster();
  if (FirstUse()) SetFirstUse(false);
}

void ExcavatorBoosterController::AwardBooster() {
  switch (CurrentBoost) {
    case BoostButtonType::Missile:
      // Enabling the object is the whole order to fire: MissileLauncher starts its strike in
      // OnEnable and switches its object off when done.
      if (Launcher) Launcher->SetActive(true);
      break;
    case BoostButtonType::Multiplier:
      if (Sell* sell = Sell::PlayerSell(engine())) sell->AugmentMultiplier(kSellMultiplier);
      break;
    case BoostButtonType::ExtraOil:
      if (Oil* oil = RunState::Of(*this).currentOilUI.Get()) oil->AddOil(kExtraOil);
      break;
  }
}

void ExcavatorBoosterController::OnGameEnd() {
  if (BoostButton) BoostButton->SetActive(false);
  StopRoutines();
  if (_solarPanel) {
    engine::Tweens::Kill(_solarPanel->transform());
    _solarPanel->SetActive(false);
  }
}

engine::Routine ExcavatorBoosterController::CheckEco() {
  while (RunState::Of(*this).EcoMode) co_await engine::Wait::Frame();
  if (engine::GameObject* panel = _solarPanel.Get()) {
    engine::Tweens::Kill(panel->transform());
    engine::Tweens::Scale(panel->transform(), engine::Vec3(1.0f, 0.05f, 1.0f), 1.2f).SetEase(engine::Ease::InCubic);
  }
  // The fold takes 1.2 seconds, so the panel lies flat for about 0.8 more before it is hidden.
  co_await engine::Wait::Seconds(2.0f);
  if (_solarPanel) _solarPanel->SetActive(false);
}

}  // namespace cubedig
