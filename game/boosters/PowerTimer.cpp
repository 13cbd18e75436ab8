/*
 * A pickup raises the head to full power and starts a countdown that runs in physics steps; a
 * further pickup normally just adds seconds. The countdown and the run's end both finish through
 * FinishPower, which clears the label and the time and returns the head to its normal power. The
 * running_ flag limits that return to a power state that was really started.
 */
#include "game/boosters/PowerTimer.h"

#include <cmath>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldLabel.h"
#include "game/excavator/Head.h"
#include "game/excavator/Upgrade.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void PowerTimer::Start() {
  if (!_u) _u = engine().FindObjectOfType<Upgrade>();
  RunEvents& run = RunEvents::Of(*this);
  engine::Listen(run.powerPickup, *this, [this](float seconds) { StartTimer(seconds); });
  engine::Listen(run.headChanged, *this, [this](engine::Transform* head) { _head = head; });
  // A run that ends powered returns the head to its normal power.
  engine::Listen(run.OnGameEnd, *this, [this] { FinishPower(); });
  if (!_head)
    if (Upgrade* u = _u.Get())
      if (Head* head = u->PlayerHead()) _head = &head->transform();
}

void PowerTimer::StartTimer(float t) {
  // With 4 seconds left, a 10-second pickup gives 14 and leaves the routine alone; with 0.05 left,
  // the old routine is stopped and a new one starts at 10.
  if (timer > kRunningThreshold) {
    timer += t;
    return;
  }
  StopCoroutine(spend_);
  if (engine::ParticleSystem* fx = _start.Get()) fx->Restart();
  if (Upgrade* u = _u.Get()) u->MaxPower();
  timer = t;
  running_ = true;
  spend_ = StartCoroutine(SpendTime());
}

engine::Routine PowerTimer::SpendTime() {
  for (;;) {
    co_await engine::Wait::FixedStep();
    // The fraction is cut off, so 9.98 seconds read as 9s.
    if (engine::WorldLabel* label = _t.Get()) label->text = std::to_string(static_cast<int>(timer)) + "s";
    if (timer <= 0.0f) {
      if (engine::ParticleSystem* fx = _finish.Get()) {
        fx->transform().SetPosition(transform().position());
        fx->Restart();
      }
      FinishPower();
      co_return;
    }
    if (engine::Transform* head = _head.Get()) transform().SetPosition(head->position() + engine::Vec3(0, 0.45f, -0.4f));
    timer -= time().FixedDeltaTime();
  }
}

void PowerTimer::FinishPower() {
  StopCoroutine(spend_);
  spend_ = {};
  if (engine::WorldLabel* label = _t.Get()) label->text.clear();
  // Left over, the seconds would make every later pickup only extend a
  // power state that no longer runs.
  timer = 0.0f;
  if (running_)
    if (Upgrade* u = _u.Get()) u->CurrentPower();
  running_ = false;
}

}  // namespace cubedig
