/*
 * Runs nested coroutines as one chain: awaiting a routine makes it the root's current frame and
 * jumps into it, and its end jumps back to the parent. The frames share one RoutineState, where a
 * wait records its kind, its starting count and any deadline.
 */
#include "engine/core/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/core/Engine.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Game logic does not throw; an escaping exception is a bug, so stop loudly.
  std::fputs("fatal: exception escaped a routine\n", stderr);
  std::terminate();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    p.root->current = p.parent;
    return p.parent;
  }
  // No parent means the root itself has ended; the no-op handle returns control to whoever resumed
  // the chain.
  if (p.root) p.root->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineState* root = parent.promise().root;
  h_.promise().root = root;
  h_.promise().parent = parent;
  root->current = h_;
  return h_;
}

// Seconds awaited with 0.5 at clock 10.0 sets resumeAt to 10.5.
void Wait::Awaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* r = h.promise().root;
  const Time& t = r->engine->time();
  r->wait = kind;
  switch (kind) {
    case WaitKind::FixedStep: r->stamp = t.FixedStepCount(); break;
    case WaitKind::Seconds:
      r->stamp = t.FrameCount();
      r->resumeAt = t.TimeAsDouble() + amount;
      break;
    case WaitKind::RealSeconds:
      r->stamp = t.FrameCount();
      r->resumeAt = t.UnscaledTimeAsDouble() + amount;
      break;
    case WaitKind::Until:
      r->stamp = t.FrameCount();
      r->until = std::move(pred);
      break;
    default: r->stamp = t.FrameCount(); break;
  }
}

}  // namespace engine
