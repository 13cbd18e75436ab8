/*
 * Counts a delay down in a coroutine that sleeps for Interval between checks. Begin starts it,
 * Pause banks the time used, and Resume goes through Begin again. Running out and Skip both end in
 * the virtual OnTimeOut, while Cancel bypasses it; these paths set finished_ and destroy the
 * object. Update polls the optional skip and cancel conditions.
 */
#include "game/foundation/Delay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/TextExtension.h"

namespace cubedig {

Delay& Delay::SetDelay(float seconds) {
  _delay = seconds;
  return *this;
}

Delay& Delay::Frequency(float seconds) {
  Interval = seconds;
  return *this;
}

Delay& Delay::SkipIf(std::function<bool()> condition) {
  _skipAction = std::move(condition);
  return *this;
}

Delay& Delay::CancelIf(std::function<bool()> condition) {
  _cancelAction = std::move(condition);
  return *this;
}

// Refused while running because _startTime was read from the current clock, and the other clock's
// readings can't be compared with it.
Delay& Delay::Timescale(TimeScale scale) {
  if (_state == DelayState::Running) {
    engine::Log::Error("Can't modify Delay's timescale while timer is running.");
    return *this;
  }
  _scaleTime = scale;
  return *this;
}

float Delay::Clock() const {
  const engine::Time& t = time();
  return _scaleTime == TimeScale::Scaled ? t.FixedTime() : t.FixedUnscaledTime();
}

float Delay::ElapsedTime() const { return Clock() - _startTime; }
float Delay::TotalElapsedTime() const { return ElapsedTime() + _elapsedTime; }
float Delay::RemainingTime() const { return _delay - TotalElapsedTime(); }

void Delay::SetState(DelayState state) {
  _state = state;
  switch (state) {
    case DelayState::Undefined:
    case DelayState::WaitToStart:
      gameObject().SetName("Delayer Pending");
      break;
    case DelayState::Paused:
      gameObject().SetName("Delayer Paused At : " + TextExtension::ShortestFloat(_elapsedTime));
      break;
    case DelayState::End:
      gameObject().SetName("Delayer Ended");
      break;
    case DelayState::Running:
      break;  // the tick routine names it
  }
}

void Delay::Begin() {
  if (finished_ || (_state != DelayState::WaitToStart && _state != DelayState::Paused)) {
    engine::Log::Error("Delayer can't start (it's either ended or already running)");
    return;
  }
  SetState(DelayState::Running);
  ticking_ = true;
  tick_ = StartCoroutine(Tick());
}

engine::Routine Delay::Tick() {
  // Read afresh on every start, so time spent paused is not counted.
  _startTime = Clock();
  for (;;) {
    const float remaining = RemainingTime();
    if (remaining <= 0.0f) {
      OnTimeOut();
      co_await engine::Wait::Frame();
      co_return;
    }
    gameObject().SetName("Delayer Running : " + TextExtension::ShortestFloat(remaining));
    OnDelayRunning.Invoke(remaining);
    if (_scaleTime == TimeScale::Scaled)
      co_await engine::Wait::Seconds(Interval);
    else
      co_await engine::Wait::RealSeconds(Interval);
  }
}

void Delay::StopTicking() {
  if (ticking_) StopCoroutine(tick_);
  ticking_ = false;
}

void Delay::Pause() {
  // Only a running timer has time to bank; pausing one that never ran just
  // holds it, and pausing twice changes nothing.
  if (_state == DelayState::Running) {
    // Banked before SetState, which prints the total in the object's name. A delay of 5 paused
    // after 2 resumes with 5 - (0 + 2) = 3 left.
    _elapsedTime += ElapsedTime();
    StopTicking();
    SetState(DelayState::Paused);
  } else if (_state == DelayState::WaitToStart) {
    SetState(DelayState::Paused);
  }
}

void Delay::Resume() {
  if (_state != DelayState::Paused) {
    engine::Log::Error("Delayer can't resume, it's not paused)");
    return;
  }
  Begin();
}

// Listeners get OnDelaySkipped first and then whatever OnTimeOut raises, including
// OnDelayCompleted.
void Delay::Skip() {
  if (finished_) return;
  StopTicking();
  OnDelaySkipped.Invoke();
  OnTimeOut();
}

void Delay::Cancel() {
  if (finished_) return;
  // Set before the event, so a handler that calls Skip or Cancel returns at once.
  finished_ = true;
  StopTicking();
  OnDelayCancelled.Invoke();
  engine().Destroy(&gameObject());
}

// Stops the countdown without raising an event or destroying the object. Begin and Resume both
// refuse the End state.
void Delay::End() {
  SetState(DelayState::End);
  StopTicking();
}

void Delay::OnTimeOut() {
  finished_ = true;
  SetState(DelayState::End);
  StopTicking();
  OnDelayCompleted.Invoke();
  engine().Destroy(&gameObject());
}

void Delay::Update() {
  if (finished_) return;
  if (_skipAction && _skipAction()) Skip();
  // Skip may just have finished the timer, so skipping wins when both conditions hold.
  if (finished_) return;
  if (_cancelAction && _cancelAction()) Cancel();
}

}  // namespace cubedig
