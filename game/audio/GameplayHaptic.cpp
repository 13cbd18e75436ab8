#include "game/audio/GameplayHaptic.h"

#include "engine/core/Time.h"
#include "game/foundation/PlatformPrefs.h"

namespace cubedig {

using VibrationType = ControllerVibrations::VibrationType;

void GameplayHaptic::Update() { hapticTimer -= time().DeltaTime(); }

void GameplayHaptic::PlayHaptic(HapticType type) {
  if (hapticTimer > 0.0f) return;
  // Cheapest tests first: a digging head asks on every physics step, and
  // the saved setting is a file read. A request that the switch or the
  // running scheme would stop changes nothing whatever the setting says.
  if (!canPlay) return;
  ControllerVibrations* remembered = _controllerVibrations.Get();
  const int weight = Weight(type);
  if (remembered && remembered->IsPlaying() && weight <= playingWeight_) return;
  if (PlatformPrefs::GetInt(kHapticKey, 1) == 0) return;
  ControllerVibrations* vibrations = Vibrations();
  if (!vibrations) return;
  if (vibrations->IsPlaying() && weight <= playingWeight_) return;
  playingWeight_ = weight;
  vibrations->VibrateUsingType(SchemeFor(type), false);
}

void GameplayHaptic::HapticOn() { canPlay = true; }
void GameplayHaptic::HapticOff() { canPlay = false; }

// The search walks the whole scene (thousands of cubes), so it runs once;
// an instance that registered itself later, or a replacement for a
// destroyed one, is still picked up through the registered single one.
ControllerVibrations* GameplayHaptic::Vibrations() {
  if (ControllerVibrations* v = _controllerVibrations.Get()) return v;
  if (ControllerVibrations* single = ControllerVibrations::I.Get();
      single && &single->engine() == &engine() && !single->IsDestroyPending()) {
    _controllerVibrations = single;
    return single;
  }
  if (!searched_) {
    searched_ = true;
    _controllerVibrations = engine().FindObjectOfType<ControllerVibrations>();
  }
  return _controllerVibrations.Get();
}

VibrationType GameplayHaptic::SchemeFor(HapticType type) {
  switch (type) {
    case HapticType::Dig: return VibrationType::LightImpact;
    case HapticType::Win: return VibrationType::Success;
    case HapticType::LostFuel: return VibrationType::Failure;
    case HapticType::Small: return VibrationType::LightImpact;
    case HapticType::Big: return VibrationType::HeavyImpact;
    case HapticType::Button: return VibrationType::Selection;
  }
  return VibrationType::None;
}

int GameplayHaptic::Weight(HapticType type) {
  switch (type) {
    case HapticType::Dig: return 0;
    case HapticType::Small:
    case HapticType::Button: return 1;
    case HapticType::Big: return 2;
    case HapticType::Win:
    case HapticType::LostFuel: return 3;
  }
  return 0;
}

}  // namespace cubedig
