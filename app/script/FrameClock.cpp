/*
 * Ticks the engine by one constant delta however long a frame really takes and, when paced, sleeps
 * to keep to a schedule held in `next_`.
 */
#include "app/script/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/Engine.h"

namespace cubedig::script {

// A zero, negative, infinite or NaN rate becomes 60, so 1.0 / fps_ never divides by zero.
FrameClock::FrameClock(engine::Engine& engine, double fps, bool paced)
    : engine_(engine), fps_(fps > 0.0 && std::isfinite(fps) ? fps : 60.0), paced_(paced),
      next_(std::chrono::steady_clock::now()) {}

bool FrameClock::Step() {
  if (engine_.quitRequested()) return false;
  engine_.Tick(frameSeconds());
  ++frames_;
  if (paced_) {
    // Added to the previous deadline, not to the present time, so one late wake-up does not lower
    // the rate.
    next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps_));
    const auto now = std::chrono::steady_clock::now();
    // After a long stall, start counting again rather than rushing to catch up.
    if (next_ < now - std::chrono::milliseconds(250)) next_ = now;
    else if (next_ > now) std::this_thread::sleep_until(next_);
  }
  return !engine_.quitRequested();
}

int64_t FrameClock::FramesFor(double seconds) const {
  if (seconds <= 0.0) return 0;
  // At 60 fps, 0.5 s gives 30 frames, while 0.001 s rounds to 0 and is raised to 1.
  return std::max<int64_t>(1, std::llround(seconds * fps_));
}

}  // namespace cubedig::script
