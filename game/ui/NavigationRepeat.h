#pragma once
// The held-stick repeat of controller-navigated lists: a move clears
// `delay`; while the stick stays deflected, the next move is allowed once
// `repeatSeconds` have passed (the stick returning to rest allows it at once).

namespace cubedig {

inline void AdvanceNavigationRepeat(bool& delay, float& timer, float deltaSeconds, float repeatSeconds) {
  if (delay) return;
  timer += deltaSeconds;
  if (timer > repeatSeconds) {
    delay = true;
    timer = 0.0f;
  }
}

}  // namespace cubedig
