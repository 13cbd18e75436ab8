#pragma once
// The numbered actions of player 0. Axes read a value in [-1, 1]; the other
// actions read "pressed this frame" and "held".

namespace engine::InputAction {

inline constexpr int Horizontal = 0;  // axis, +1 right
inline constexpr int Vertical = 1;    // axis, +1 up
inline constexpr int Action = 2;
inline constexpr int Back = 3;
inline constexpr int Left = 4;
inline constexpr int Right = 5;
inline constexpr int Up = 6;
inline constexpr int Down = 7;
inline constexpr int Y = 8;
inline constexpr int X = 9;
inline constexpr int RTrigger = 10;
inline constexpr int LTrigger = 11;
inline constexpr int Plus = 12;

inline constexpr int Count = 13;

inline constexpr bool IsAxis(int action) { return action == Horizontal || action == Vertical; }

}  // namespace engine::InputAction
