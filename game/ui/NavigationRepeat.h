#pragma once
// The held-stick repeat of controller-navigated lists: a move clears
// `delay`; while the stick stays deflected, the next move is allowed once
// `repeatSeconds` have passed (the stick returning to rest allows it at once).

#include <cstdint>

namespace cubedig {

inline void AdvanceNavigationRepeat(bool& delay, float& timer, float deltaSeconds, float repeatSeconds) {
  if (delay) return;
  timer += deltaSeconds;
  if (timer > repeatSeconds) {
    delay = true;
    timer = 0.0f;
  }
}

// A window over a list (the pause menu, a result screen) owns the
// controller while it is open, and the press that closes it as well: the
// list under it also skips the frame after it last saw the window open, so
// that it never acts on that press, whichever of the two reads it first.
struct WindowInputGuard {
  int64_t lastOpenFrame = -2;
  bool Blocks(bool windowOpen, int64_t frame) {
    if (windowOpen) lastOpenFrame = frame;
    return frame - lastOpenFrame <= 1;
  }
};

}  // namespace cubedig
