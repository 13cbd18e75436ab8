/*
 * Turns a vibration type into timed motor pulses on the controller. A Trigger call goes through
 * VibrateUsingType and GetVibrationScheme to VibrateWaveForm, which ends the running scheme and
 * starts WalkScheme as a coroutine. The walk and Halt share playing_, rumbling_ and routine_, and
 * serial_ tells the current walk from an earlier one. Halt is also what silences the motors when
 * the component is disabled.
 */
#include "game/audio/ControllerVibrations.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"

namespace cubedig {

void ControllerVibrations::Awake() { I = this; }

void ControllerVibrations::OnDisable() { Halt(); }

void ControllerVibrations::TriggerSelection() { VibrateUsingType(VibrationType::Selection, false); }
void ControllerVibrations::TriggerSuccess() { VibrateUsingType(VibrationType::Success, false); }
void ControllerVibrations::TriggerWarning() { VibrateUsingType(VibrationType::Warning, false); }
void ControllerVibrations::TriggerFailure(bool /*bypassHaptics*/) { VibrateUsingType(VibrationType::Failure, false); }
void ControllerVibrations::TriggerLightImpact() { VibrateUsingType(VibrationType::LightImpact, false); }
void ControllerVibrations::TriggerMediumImpact() { VibrateUsingType(VibrationType::MediumImpact, false); }
void ControllerVibrations::TriggerHeavyImpact() { VibrateUsingType(VibrationType::HeavyImpact, false); }

void ControllerVibrations::VibrateUsingType(VibrationType type, bool /*bypassHaptics*/) {
  const VibrationScheme scheme = GetVibrationScheme(type);
  VibrateWaveForm(scheme.durations, scheme.amplitudes, 0, false);
}

// The two lists run in parallel. A leading zero-length step costs no time, because WalkScheme
// skips it, and a zero amplitude with a length is a pause: Success is 0.1 s light, 0.1 s pause,
// 0.4 s heavy, 0.6 s in all.
ControllerVibrations::VibrationScheme ControllerVibrations::GetVibrationScheme(VibrationType type) {
  switch (type) {
    case VibrationType::Success:
      return {{0.0f, LightDuration, LightDuration, HeavyDuration}, {0.0f, LightAmplitude, 0.0f, HeavyAmplitude}, -1};
    case VibrationType::Warning:
      return {{0.0f, HeavyDuration, LightDuration, MediumDuration},
              {0.0f, HeavyAmplitude, 0.0f, MediumAmplitude},
              -1};
    case VibrationType::Failure:
      return {{0.0f, MediumDuration, LightDuration, MediumDuration, LightDuration, HeavyDuration, LightDuration,
               LightDuration},
              {0.0f, MediumAmplitude, 0.0f, MediumAmplitude, 0.0f, HeavyAmplitude, 0.0f, LightAmplitude},
              -1};
    case VibrationType::MediumImpact: return {{MediumDuration}, {MediumAmplitude}, -1};
    case VibrationType::HeavyImpact: return {{HeavyDuration}, {HeavyAmplitude}, -1};
    // At amplitude 0.4 MotorStrength clamps both motors to full, for just 0.01 s.
    case VibrationType::RigidImpact: return {{RigidDuration}, {RigidAmplitude}, -1};
    case VibrationType::Selection:
    case VibrationType::LightImpact: return {{LightDuration}, {LightAmplitude}, -1};
    case VibrationType::None: break;
  }
  // None, and any value outside the list: one silent step.
  return {{0.0f}, {0.0f}, -1};
}

void ControllerVibrations::VibrateWaveForm(const std::vector<float>& timings, const std::vector<float>& amplitudes,
                                           int /*playerIndex*/, bool /*bypassHaptics*/) {
  Halt();
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  // The lists travel by value because the walk outlives the caller's scheme, a local of
  // VibrateUsingType. The raised serial_ marks this walk as the current one.
  routine_ = StartCoroutine(WalkScheme(timings, amplitudes, ++serial_));
}

void ControllerVibrations::VibrateOneShot(float, float, int, bool) {}
void ControllerVibrations::PlayerVibrate(float, float, int, bool) {}

ControllerVibrations::Motors ControllerVibrations::MotorStrength(float amplitude) {
  if (!(amplitude > 0.0f)) return {};
  // Light 0.01 gives high 0.2 and low 0.04, heavy 0.05 gives 0.6 and 0.36; from about 0.09 up both
  // are 1. Squaring keeps the low motor faint for taps.
  const float high = std::min(1.0f, 0.1f + 10.0f * amplitude);
  return {high * high, high};
}

// Steps are timed on the unscaled clock: the motors run in real time, and a
// scheme started just before a pause must still end.
engine::Routine ControllerVibrations::WalkScheme(std::vector<float> timings, std::vector<float> amplitudes,
                                                 uint64_t serial) {
  const size_t steps = std::min(timings.size(), amplitudes.size());
  for (size_t i = 0; i < steps; ++i) {
    const float seconds = timings[i];
    if (!(seconds > 0.0f)) continue;
    const Motors motors = MotorStrength(amplitudes[i]);
    // A silent step is a gap: the previous pulse has already ended, its
    // length being its own step's.
    if (motors.high > 0.0f) {
      if (engine::InputSystem* input = Input()) input->Vibrate(motors.low, motors.high, seconds);
      rumbling_ = true;
    }
    co_await engine::Wait::RealSeconds(seconds);
    // The pulse has run its length, so a Halt during the following pause has no motor to stop.
    rumbling_ = false;
  }
  // Only the current walk may reset the state; an older one would wipe the handle and flags of its
  // successor.
  if (serial == serial_) {
    playing_ = false;
    rumbling_ = false;
    routine_ = {};
  }
}

void ControllerVibrations::Halt() {
  if (!playing_) return;
  if (routine_.Valid()) StopCoroutine(routine_);
  routine_ = {};
  playing_ = false;
  if (rumbling_)
    if (engine::InputSystem* input = Input()) input->StopVibration();
  rumbling_ = false;
}

engine::InputSystem* ControllerVibrations::Input() const { return engine().GetSystem<engine::InputSystem>(); }

}  // namespace cubedig
