#pragma once
// Advances the engine one frame at a fixed frame time. Headless runs go as
// fast as the CPU allows; windowed runs keep to the wall clock so that a
// person can watch.

#include <chrono>
#include <cstdint>

namespace engine {
class Engine;
}

namespace cubedig::script {

class FrameClock {
 public:
  FrameClock(engine::Engine& engine, double fps, bool paced);
  // One frame; false once the game has asked to quit.
  bool Step();
  // Whole frames for an amount of game time (at least one for any
  // positive time).
  int64_t FramesFor(double seconds) const;
  double fps() const { return fps_; }
  float frameSeconds() const { return static_cast<float>(1.0 / fps_); }
  int64_t framesRun() const { return frames_; }
  engine::Engine& engine() const { return engine_; }

 private:
  engine::Engine& engine_;
  double fps_;
  bool paced_;
  int64_t frames_ = 0;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace cubedig::script
