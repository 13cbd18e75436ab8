/*
 * Keeps the run's fuel figures and the gauge that displays them. UpdateValues fills the tank from
 * the saved stage and owned tank machines, and StartSpendingOil begins the drain, driven either by
 * a timer in Update or by DrainRoutine, depending on the optimization setting. Both feed
 * SpendTick, which uses up bonus fuel before main fuel. Both open the out-of-fuel screen once the
 * main fuel reaches zero. The bars show shares of MaxOil, so a change to MaxOil needs a
 * RefreshBars.
 */
#include "game/excavator/Oil.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ShopPriceTables.h"
#include "game/excavator/InputController.h"
#include "game/excavator/LostFuelScreen.h"
#include "game/run/MoveDirection.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/run/FeatureSlots.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"
#include "game/run/UpgradeType.h"
#include "game/run/SaveKeys.h"

namespace cubedig {

namespace {

// The tank stages of the authored oil price table, read once.
int DefaultOilStages() {
  // A failed load is remembered too: the warning appears once and the count stays 0 from then on.
  static const int stages = [] {
    ShopPriceTables tables;
    std::string error;
    if (LoadShopPriceTables(DefaultShopPricesPath(), tables, error)) return static_cast<int>(tables.Oil.size());
    engine::Log::Warning(error);
    return 0;
  }();
  return stages;
}

// A saved stage beyond any table, kept small enough that the fuel figures
// stay exact floats.
constexpr int kMaxSavedStage = 1000000;

}  // namespace

int Oil::ShopMaxOilLevel() const {
  if (const int published = RunState::Of(*this).shopOilStages; published > 0) return published;
  // Before the shop has its tables (the gauge fills as the scene starts),
  // the stages are those the shop will use: the configured table first.
  if (const auto& configured = Preloader::ShopConfig.FuelUpgrades; !configured.empty())
    return static_cast<int>(configured.size());
  return DefaultOilStages();
}

int Oil::TankItems() const { return std::max(0, InventoryManager::CountOf(MaxOilUpgrade.get())); }

// Two tank machines and ten stages give 10 + 50 + 60 = 120.
float Oil::FullValue(int tankItems) const {
  return 5.0f * static_cast<float>(tankItems) + 5.0f * static_cast<float>(ShopMaxOilLevel()) + 60.0f;
}

void Oil::CaptureFrameSize() {
  // The authored size is read only once; reading it after a resize would take the enlarged frame
  // as the smallest size.
  if (frameSizeKnown_) return;
  if (engine::RectTransform* frame = _gaugeParent.Get()) {
    Smallest = frame->sizeDelta();
    Biggest = {Smallest.x, Smallest.y * 2.0f};
    frameSizeKnown_ = true;
  }
}

void Oil::Start() {
  CaptureFrameSize();
  UpdateValues();
}

void Oil::SetMainBar(float fill) {
  if (engine::Image* image = _fillImage.Get()) image->SetFillAmount(fill);
}

void Oil::SetBonusBar(float fill) {
  if (engine::Image* image = _bonusFillImage.Get()) image->SetFillAmount(fill);
}

void Oil::RefreshBars() {
  // An unset maximum gives empty bars instead of a division by zero.
  SetMainBar(MaxOil > 0.0f ? CurrentOilValue / MaxOil : 0.0f);
  SetBonusBar(MaxOil > 0.0f ? CurrentBonusOilValue / MaxOil : 0.0f);
}

void Oil::RefreshLowOil() {
  if (engine::GameObject* low = _lowOil.Get()) low->SetActive(CurrentOilValue < kLowOil);
}

void Oil::UpdateValues() {
  // The gauge may be refilled before it first starts (it lives in the run's
  // display, inactive in the menu); the authored frame is the smallest size.
  CaptureFrameSize();
  const int tanks = TankItems();
  if (RunState::Of(*this).IsDuelMode) {
    _currentLevel = 5 * tanks + 5 * ShopMaxOilLevel() + 60;
  } else {
    // A negative or absurd saved stage must not empty the tank before the
    // run starts, nor overflow the fuel figures.
    _currentLevel = std::clamp(PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Oil), 0), 0, kMaxSavedStage);
  }
  CurrentOilLevel = _currentLevel;
  // Stage 4 gives 5 * 4 + 60 = 80 units. The largest allowed stage gives 5000060, well below 2^24,
  // past which a float no longer holds every whole number.
  CurrentOilValue = 5.0f * static_cast<float>(_currentLevel) + 60.0f;
  if (_bubbleBonusManager) {
    const auto* bubble = SlotAs<FuelMultiplierSource>(_bubbleBonusManager);
    const float multiplicator = bubble ? bubble->FuelMultiplicator() : 1.0f;
    // The bonus is a total that includes the main fuel, not an extra on top: 80 units with a
    // multiplier of 1.5 and a saved 20 give 80 * 1.7 = 136. It is capped at MaxOil further down.
    CurrentBonusOilValue =
        CurrentOilValue * (multiplicator + static_cast<float>(PlatformPrefs::GetInt(RunKeys::ScinOil, 0)) / 100.0f);
  }
  MaxOil = CurrentOilValue;

  // Without the upgrade shop the frame keeps its size and a full tank is simply the current
  // stage's fuel.
  if (!Preloader::ShopConfig.UpgradeShop) {
    RefreshLowOil();
    CurrentBonusOilValue = std::min(CurrentBonusOilValue, MaxOil);
    RefreshBars();
    return;
  }

  const int maxItems = MaxOilUpgrade ? MaxOilUpgrade->Max : 0;
  // Owning 2 of 8 machines puts the frame a quarter of the way from its authored size to the full
  // one; an item without a maximum leaves it at the authored size.
  const float share = maxItems > 0 ? static_cast<float>(tanks) / static_cast<float>(maxItems) : 0.0f;
  const engine::Vec2 target = engine::Vector::Lerp(Smallest, engine::Vec2(kFullFrameX, kFullFrameY), share);
  const float full = FullValue(tanks);
  engine::RectTransform* frame = _gaugeParent.Get();
  // A resize still running writes MaxOil from its own callbacks, so it is stopped before new
  // figures are set.
  if (frame) engine::Tweens::Kill(*frame);

  // True on the first fill and for as long as no tank machine was recorded: the new size is
  // applied at once, without animation.
  if (lastUpgradeLevel <= 0) {
    if (frame) frame->SetSizeDelta(target);
    lastUpgradeLevel = tanks;
    MaxOil = full;
    RefreshLowOil();
    CurrentBonusOilValue = std::min(CurrentBonusOilValue, MaxOil);
    RefreshBars();
    return;
  }

  // Going from 2 to 3 machines with ten stages moves MaxOil from 120 to 125 over one second. The
  // fuel itself does not change, so the fills sink slightly as the scale grows.
  const float before = FullValue(lastUpgradeLevel);
  MaxOil = before;
  CurrentBonusOilValue = std::min(CurrentBonusOilValue, MaxOil);
  RefreshBars();
  if (frame) {
    resizeStart_ = time().TimeSinceStart();
    engine::Ref<Oil> self(this);
    engine::Tweens::SizeDelta(*frame, target, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetLink(*this)
        .OnUpdate([self, before, full] {
          if (!self) return;
          // The tween lasts one second, so the seconds elapsed serve directly as the interpolation
          // share; OnComplete then sets the exact end value.
          const float t = self->time().TimeSinceStart() - self->resizeStart_;
          self->MaxOil = engine::Mathf::Lerp(before, full, t);
          self->RefreshBars();
        })
        .OnComplete([self, full] {
          if (!self) return;
          self->MaxOil = full;
          self->RefreshBars();
        });
  } else {
    MaxOil = full;
    RefreshBars();
  }
  lastUpgradeLevel = tanks;
  RefreshLowOil();
}

void Oil::StartSpendingOil() {
  // The game manager's joystick, unless the gauge already follows another
  // source: with tap steering the game manager hands the gauge the tap
  // control, and the hidden joystick would never drain the tank.
  if (!joystick)
    if (MoveDirection* source = RunState::Of(*this).joystick.Get()) joystick = source;
  if (Preloader::OptimizationConfig.IsEnabled) {
    _spendingOil = true;
    // Starting with a full tick makes the first drain fall on the first Update that reaches the
    // timer, whereas the coroutine waits one tick first.
    _spendTimer = kTick;
  } else {
    // Calling this twice must not leave two coroutines draining the same tank.
    if (drain_.Valid()) StopCoroutine(drain_);
    drain_ = StartCoroutine(DrainRoutine());
  }
  if (engine::RectTransform* slider = _sliderImage.Get()) slider->transform().SetLocalScale(engine::Vec3(1.0f));
}

void Oil::FuelLost() {
  // The search includes inactive objects, as the screen may be hidden until it is needed.
  if (auto* screen = engine().FindObjectOfType<LostFuelScreen>(true)) screen->FuelLost();
}

void Oil::Update() {
  if (!_spendingOil) return;
  RunState& run = RunState::Of(*this);
  // While eco mode lasts, the early return keeps this timer from spending fuel; only the eco time
  // runs down, and the bar is full at 30 s and half full at 15 s.
  if (run.EcoMode) {
    if (engine::GameObject* parent = EcoParent.Get()) {
      parent->SetActive(true);
      parent->transform().SetLocalScale(engine::Vec3(1.0f));
    }
    if (engine::GameObject* visual = EcoVisual.Get()) visual->SetActive(true);
    if (engine::Image* bar = EcoBar.Get()) bar->SetFillAmount(run.EcoTimer / 30.0f);
    run.EcoTimer -= time().DeltaTime();
    if (run.EcoTimer <= 0.0f) {
      run.EcoMode = false;
      if (engine::GameObject* parent = EcoParent.Get())
        if (auto* animator = parent->GetComponent<engine::Animator>(); animator && !animator->currentStateName().empty())
          animator->Play(animator->currentStateName(), 0.0f);
      if (engine::GameObject* visual = EcoVisual.Get()) visual->SetActive(false);
    }
    return;
  }

  // Tested ahead of the tick, so a tank emptied by one tick ends the run on a later Update.
  // Clearing the flag first keeps the screen from being opened again every frame.
  if (CurrentOilValue <= 0.0f) {
    _spendingOil = false;
    FuelLost();
    return;
  }

  if (RunModes::Of(*this).drillBoost) return;

  const float frame = time().UnscaledDeltaTime();
  // Real time is counted, so slow or fast motion does not alter fuel use, but a full pause (time
  // scale 0) adds nothing.
  if (time().TimeScale() > 0.0f && frame < kMaxCountedFrame) _spendTimer += frame;
  if (_spendTimer < kTick) return;
  // Subtracting keeps the remainder: 0.35 s leaves 0.05 s for the next tick. At most one tick is
  // spent per Update, so a longer frame is paid off over the following ones.
  _spendTimer -= kTick;
  SpendTick(0.8f, 1.0f);
}

float Oil::InputStrength(float deviceStrength) const {
  if (InputController* input = InputController::Instance()) {
    const engine::Vec3 move = input->MoveVector();
    const bool left = input->LeftPressed(), right = input->RightPressed();
    const bool up = input->UpPressed(), down = input->DownPressed();
    if (move != engine::Vec3(0.0f) || left || right || up || down) {
      const float h = right ? 1.0f : (left ? -1.0f : 0.0f);
      const float v = up ? 1.0f : (down ? -1.0f : 0.0f);
      // The keys and the move vector are added and the sum is normalized, so a diagonal costs no
      // more than a straight line and a slight push costs as much as a full one. Right wins over
      // left and up over down. The joystick below counts by how far it is pushed instead.
      return deviceStrength * glm::length(engine::Vector::Normalized(engine::Vec3(h, v, 0.0f) + move));
    }
  }
  MoveDirection* source = joystick.Get();
  return source ? glm::length(source->Direction()) : 0.0f;
}

void Oil::SpendTick(float deviceStrength, float mainFactor) {
  const float d = InputStrength(deviceStrength);
  step = d;
  // Larger tanks burn faster, by 1% per tank machine and per stage: 0.8 with 2 machines at stage 8
  // becomes 0.8 * 1.10 = 0.88.
  if (Preloader::ShopConfig.UpgradeShop)
    step = d * (1.0f + 0.01f * static_cast<float>(TankItems() + CurrentOilLevel));
  const bool forced = RunModes::Of(*this).forceBonusLevel;

  // Only the part above the main fuel is bonus: with 80 main and 100 bonus, the first 20 units
  // leave the main fuel untouched.
  if (CurrentOilValue < CurrentBonusOilValue) {
    CurrentBonusOilValue -= step;
    if (forced) CurrentBonusOilValue -= 10.0f * step;
    SetBonusBar(MaxOil > 0.0f ? CurrentBonusOilValue / MaxOil : 0.0f);
    return;
  }
  // Set below zero so that the falling main fuel does not drop under a leftover bonus figure and
  // switch back to spending that.
  CurrentBonusOilValue = -1.0f;
  SetBonusBar(-1.0f);
  CurrentOilValue -= mainFactor * step;
  // A forced bonus level takes ten further steps: at a factor of 1 and a step of 0.88 the tick
  // costs 9.68.
  if (forced) CurrentOilValue -= 10.0f * step;
  SetMainBar(MaxOil > 0.0f ? CurrentOilValue / MaxOil : 0.0f);
  RefreshLowOil();
}

engine::Routine Oil::DrainRoutine() {
  for (;;) {
    co_await engine::Wait::Seconds(kTick);
    engine::Log::Message("Eco Mode");
    if (CurrentOilValue <= 0.0f) {
      FuelLost();
      co_return;
    }
    // This path charges device input at 0.5 where the timer path uses 0.8, and rail digging lowers
    // the loss of main fuel by a quarter.
    SpendTick(0.5f, Preloader::RailDigging.IsEnabled ? 0.75f : 1.0f);
  }
}

void Oil::StopSpend() {
  // In a duel this call has no effect, so the fuel goes on draining.
  if (RunState::Of(*this).IsDuelMode) return;
  StopAllCoroutines();
  drain_ = {};
  _spendingOil = false;
  if (engine::GameObject* parent = EcoParent.Get()) parent->SetActive(false);
  if (engine::GameObject* visual = EcoVisual.Get()) visual->SetActive(false);
}

void Oil::AddOil(int value) {
  // Reaching the stage's full amount does a complete refill, bonus fuel included. At stage 4 (80
  // units), 70 + 15 refills the tank, while 50 + 15 just becomes 65.
  if (CurrentOilValue + static_cast<float>(value) >= 5.0f * static_cast<float>(_currentLevel) + 60.0f) {
    UpdateValues();
    return;
  }
  CurrentOilValue += static_cast<float>(value);
  SetMainBar(MaxOil > 0.0f ? CurrentOilValue / MaxOil : 0.0f);
  RefreshLowOil();
}

void Oil::RefillAfterMiniGame() {
  const float full = FullValue(TankItems());
  // With a full value of 120 this gives 18 units, just above the low-fuel mark of 15. It does not
  // resume the drain, which stopped when the tank ran empty; StartSpendingOil does that.
  CurrentOilValue = 0.15f * full;
  SetMainBar(0.15f);
  RefreshLowOil();
}

void Oil::AnimateOil() {
  // The running punch is ended first so that quick repeats do not build on a half-scaled gauge.
  engine::Tweens::Kill(transform(), true);
  engine::Tweens::PunchScale(transform(), engine::Vec3(1.1f), 0.5f);
}

}  // namespace cubedig
