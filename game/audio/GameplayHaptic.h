#pragma once
// Vibration requests by kind. A request passes when the pause timer has run
// out and the saved "Haptic" setting is not 0; it then plays the kind's
// controller scheme (SchemeFor) while the haptic switch is on.
//
// Digging asks on every physics step, so a request never cuts short a
// scheme of equal or greater weight (Weight): continuous digging becomes a
// steady chain of light pulses, and a win or an empty tank always gets its
// own pattern, even in the middle of digging.

#include "engine/core/Engine.h"
#include "game/audio/ControllerVibrations.h"
#include "game/run/HapticType.h"
#include "game/audio/ISwichHaptic.h"
#include "game/foundation/SaveKeys.h"

namespace cubedig {

class GameplayHaptic : public engine::Component, public ISwichHaptic {
 public:
  static constexpr const char* kHapticKey = FoundationKeys::Haptic;

  // Counts down every frame; nothing raises it, so it only ever holds
  // requests back if a scene sets it.
  float hapticTimer = 0.0f;
  bool canPlay = false;
  engine::Ref<ControllerVibrations> _controllerVibrations;

  void Update() override;

  void PlayHaptic(HapticType type);

  void HapticOn() override;
  void HapticOff() override;

  static ControllerVibrations::VibrationType SchemeFor(HapticType type);
  // Dig 0 < Small, Button 1 < Big 2 < Win, LostFuel 3.
  static int Weight(HapticType type);

 private:
  ControllerVibrations* Vibrations();

  bool searched_ = false;
  int playingWeight_ = -1;
};

}  // namespace cubedig
