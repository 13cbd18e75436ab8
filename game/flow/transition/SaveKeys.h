#pragma once
// The journey's save key. The skin applicator reads the same key (its own
// constant) to keep the arriving arm's head hidden while the flying one is
// seen.

namespace cubedig::TransitionKeys {

// 1 while the switch to the next level's scene is under way, 0 otherwise.
inline constexpr const char* PlayTransition = "Play_Transition";

}  // namespace cubedig::TransitionKeys
