/*
 * Drives a chest's animator through triggers and keeps two timers, one for the idle shake and one
 * for the opening. Open sets the trigger and starts a wait, after which Opening calls the trigger
 * component, so the opened callback depends on openedAfter and not on the animator's progress.
 */
#include "game/chest/ChestVisual.h"

#include "engine/render/Animator.h"

namespace cubedig {

void ChestVisual::ResetVisual() {
  // Cancels an opening still being timed, so a chest that was reset does not report itself open.
  StopCoroutine(opening_);
  if (engine::Animator* a = animator.Get()) {
    a->ResetTrigger(kOpen);
    a->ResetTrigger(kGiggle);
    // A reset left pending on a closed chest would slam the lid shut again
    // the moment it opens.
    if (a->IsInState(kClosedState)) a->ResetTrigger(kReset);
    else a->SetTrigger(kReset);
  }
}

void ChestVisual::StartIdle(float startDelay) {
  // Ends an earlier loop first, so two loops never shake the same chest.
  StopIdle();
  isAlive = true;
  idle_ = StartCoroutine(Idle(startDelay));
}

void ChestVisual::StopIdle() {
  isAlive = false;
  StopCoroutine(idle_);
  if (engine::Animator* a = animator.Get()) a->ResetTrigger(kGiggle);
}

engine::Routine ChestVisual::Idle(float startDelay) {
  co_await engine::Wait::Seconds(startDelay);
  while (isAlive) {
    // The wait comes before the shake, so with a start delay of 0.5 and a loop time of 2 the
    // shakes fall at 2.5 and 4.5 seconds.
    co_await engine::Wait::Seconds(timeBetweenLoop);
    if (!isAlive) break;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kGiggle);
  }
}

void ChestVisual::Open() {
  if (engine::Animator* a = animator.Get()) {
    a->ResetTrigger(kGiggle);
    a->ResetTrigger(kReset);
    a->SetTrigger(kOpen);
  }
  StopCoroutine(opening_);
  opening_ = StartCoroutine(Opening());
}

engine::Routine ChestVisual::Opening() {
  co_await engine::Wait::Seconds(openedAfter);
  if (ChestAnimationTrigger* t = trigger.Get()) t->ChestOpened();
}

}  // namespace cubedig
