#pragma once
// The vibration schemes of game controllers. A scheme is a list of steps
// (duration, amplitude) played one after the other; starting a scheme
// stops the one that is playing. Amplitudes are phone-style motor levels
// (a few hundredths for taps); MotorStrength turns them into rumble a
// controller can be felt with.

#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class InputSystem;
}

namespace cubedig {

class ControllerVibrations : public engine::Component {
 public:
  enum class VibrationType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    None = 8,
  };

  struct VibrationScheme {
    std::vector<float> durations;
    std::vector<float> amplitudes;
    int repeat = -1;
  };

  // The single instance, registered on creation.
  static inline engine::Ref<ControllerVibrations> I;

  static constexpr float LightDuration = 0.1f;
  static constexpr float MediumDuration = 0.2f;
  static constexpr float HeavyDuration = 0.4f;
  static constexpr float RigidDuration = 0.01f;
  static constexpr float LightAmplitude = 0.01f;
  static constexpr float MediumAmplitude = 0.03f;
  static constexpr float HeavyAmplitude = 0.05f;
  static constexpr float RigidAmplitude = 0.4f;

  void Awake() override;
  void OnDisable() override;

  void TriggerSelection();
  void TriggerSuccess();
  void TriggerWarning();
  void TriggerFailure(bool bypassHaptics);
  void TriggerLightImpact();
  void TriggerMediumImpact();
  void TriggerHeavyImpact();

  void VibrateUsingType(VibrationType type, bool bypassHaptics);
  static VibrationScheme GetVibrationScheme(VibrationType type);
  void VibrateWaveForm(const std::vector<float>& timings, const std::vector<float>& amplitudes, int playerIndex,
                       bool bypassHaptics);
  // Single pulses are not part of this game's vocabulary; they do nothing.
  void VibrateOneShot(float time, float amplitude, int playerIndex, bool bypassHaptics);
  void PlayerVibrate(float duration, float strength, int playerIndex, bool bypassHaptics);

  // A scheme is being walked.
  bool IsPlaying() const { return playing_; }

  // Controller motor levels (0..1) for a scheme amplitude: the light,
  // high-frequency motor carries every step, the heavy one joins in as the
  // amplitude grows.
  struct Motors {
    float low = 0.0f;
    float high = 0.0f;
  };
  static Motors MotorStrength(float amplitude);

 private:
  engine::Routine WalkScheme(std::vector<float> timings, std::vector<float> amplitudes, uint64_t serial);
  engine::InputSystem* Input() const;
  void Halt();

  engine::RoutineHandle routine_;
  bool playing_ = false;
  bool rumbling_ = false;
  uint64_t serial_ = 0;
};

}  // namespace cubedig
