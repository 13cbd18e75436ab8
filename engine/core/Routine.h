#pragma once
// Timed routines as C++20 coroutines. A component starts a routine with
// StartCoroutine(SomeRoutine()); the routine runs at once up to its first
// co_await and is then resumed by the frame loop when its wait is over:
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await Wait::Seconds(0.5f); }
//   }
//
// Routines may co_await other routines (the caller continues when the callee
// ends). A routine stops when its owner's object is deactivated or
// destroyed, or when the owner stops it. Write routines as member functions
// or free functions taking their arguments by value: a capturing lambda's
// captures do not live in the coroutine frame.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Engine;
class Component;
struct RoutineState;

enum class WaitKind : uint8_t {
  None,         // runnable
  Frame,        // next frame, after Update
  FixedStep,    // after the next physics step
  Seconds,      // game time (scaled)
  RealSeconds,  // unscaled time
  Until,        // predicate true (checked every frame after Update)
  EndOfFrame,   // after rendering, this frame
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* root = nullptr;
    std::coroutine_handle<> parent;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine from another runs it as a nested step.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(h_, {}); }

 private:
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Shared by every frame of one running routine (the root and its nested
// callees): what it waits for and who owns it.
struct RoutineState {
  Engine* engine = nullptr;
  Component* owner = nullptr;
  uint64_t id = 0;
  std::string name;  // set for Invoke calls, so they can be cancelled by name
  Routine::Handle root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  int64_t stamp = 0;        // frame or fixed-step count when the wait began
  double resumeAt = 0.0;    // for Seconds / RealSeconds
  std::function<bool()> until;
  bool finished = false;
  bool running = false;
  bool stopRequested = false;
};

// A started routine; Valid() only says it was started, not that it still runs.
struct RoutineHandle {
  uint64_t id = 0;
  bool Valid() const { return id != 0; }
};

namespace Wait {

struct Awaiter {
  WaitKind kind;
  double amount = 0.0;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

inline Awaiter Make(WaitKind kind, double amount = 0.0, std::function<bool()> pred = {}) {
  Awaiter a{kind, amount, std::move(pred)};
  return a;
}
inline Awaiter Frame() { return Make(WaitKind::Frame); }
inline Awaiter FixedStep() { return Make(WaitKind::FixedStep); }
inline Awaiter EndOfFrame() { return Make(WaitKind::EndOfFrame); }
// Game seconds: stops while the time scale is 0.
inline Awaiter Seconds(float s) { return Make(WaitKind::Seconds, s); }
// Unscaled seconds: runs on while the game is paused.
inline Awaiter RealSeconds(float s) { return Make(WaitKind::RealSeconds, s); }
// Wall-clock milliseconds. The engine's unscaled clock is the only clock
// (headless runs advance it by the chosen frame time), so this is exact and
// repeatable.
inline Awaiter RealMilliseconds(int64_t ms) {
  return Make(WaitKind::RealSeconds, static_cast<double>(ms) / 1000.0);
}
inline Awaiter Until(std::function<bool()> pred) { return Make(WaitKind::Until, 0.0, std::move(pred)); }
inline Awaiter While(std::function<bool()> pred) {
  return Make(WaitKind::Until, 0.0, [p = std::move(pred)] { return !p(); });
}

}  // namespace Wait
}  // namespace engine
