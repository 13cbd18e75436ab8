#pragma once
// The engine's clocks. Only the frame loop writes them. Inside a fixed step
// DeltaTime() answers the fixed step, as game code written for physics
// callbacks expects.

#include <cstdint>

namespace engine {

class Time {
 public:
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float TimeSinceStart() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  float UnscaledTime() const { return static_cast<float>(unscaledTime_); }
  float RealtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
  // Full-precision clocks for schedulers that compare against them.
  double TimeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  double UnscaledTimeAsDouble() const { return unscaledTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  float FixedTime() const { return static_cast<float>(fixedTime_); }
  // Unscaled clock reading at the most recent fixed step.
  float FixedUnscaledTime() const { return static_cast<float>(fixedUnscaledTime_); }
  float TimeScale() const { return timeScale_; }
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  int64_t FrameCount() const { return frameCount_; }
  int64_t FixedStepCount() const { return fixedStepCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
  void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s > fixedDeltaTime_ ? s : fixedDeltaTime_; }
  void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0.0001f ? s : 0.0001f; }

 private:
  friend class Engine;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double fixedUnscaledTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.0f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  int64_t frameCount_ = 0;
  int64_t fixedStepCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
