#pragma once
// A timer on its own scene object: counts a delay down in ticks of
// `Interval` seconds, on game or real time, and can be paused, resumed,
// skipped (completes at once) or cancelled (never completes). Its object's
// name shows its state, which helps when reading a scene dump.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace cubedig {

enum class TimeScale { Scaled = 0, Unscaled = 1 };
enum class DelayState { Undefined = 0, WaitToStart = 1, Running = 2, Paused = 3, End = 4 };

class Delay : public engine::Component {
 public:
  engine::Event<float> OnDelayRunning;  // each tick, with the time remaining
  engine::Event<> OnDelayCompleted;
  engine::Event<> OnDelaySkipped;
  engine::Event<> OnDelayCancelled;

  float Interval = 1.0f;

  // Builder-style setters; the caller then calls Begin().
  Delay& SetDelay(float seconds);
  Delay& Frequency(float seconds);
  Delay& SkipIf(std::function<bool()> condition);
  Delay& CancelIf(std::function<bool()> condition);
  Delay& Timescale(TimeScale scale);

  void Begin();
  void Pause();
  void Resume();
  void Skip();
  void Cancel();
  void End();

  DelayState state() const { return _state; }
  TimeScale timeScale() const { return _scaleTime; }
  float delay() const { return _delay; }
  float ElapsedTime() const;
  float TotalElapsedTime() const;
  float RemainingTime() const;

  void Update() override;

 protected:
  virtual void OnTimeOut();
  void StopTicking();
  void SetState(DelayState state);
  // Completed, skipped or cancelled: nothing more may happen.
  bool finished_ = false;

 private:
  float Clock() const;
  engine::Routine Tick();

  std::function<bool()> _skipAction;
  std::function<bool()> _cancelAction;
  float _delay = 0.0f;
  float _startTime = 0.0f;
  float _elapsedTime = 0.0f;
  TimeScale _scaleTime = TimeScale::Unscaled;
  DelayState _state = DelayState::WaitToStart;
  engine::RoutineHandle tick_;
  bool ticking_ = false;
};

}  // namespace cubedig
