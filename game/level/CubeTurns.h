#pragma once
// The small whole-degree turns the wall gives its cubes so an intact wall
// does not look machined. A rebuild turns thousands of cubes; building each
// quaternion from its angles costs three sine-cosine pairs, while only a few
// thousand distinct turns exist, so they are built once, by the engine's own
// conversion, and looked up.

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace cubedig::CubeTurns {

// Turns cover 0 to kMaxDegrees - 1 whole degrees about each axis.
inline constexpr int kMaxDegrees = 14;

// Exactly Rotation::Euler(x, y, z) for whole degrees in [0, kMaxDegrees).
const engine::Quat& Of(int x, int y, int z);

// Draws the degrees about z, then y, then x, each a whole number in
// [0, maxDegrees), and returns that turn. The draws are sequenced one by
// one, in the order the walls have always been drawn in, so a seed keeps
// its wall; three draws as the arguments of one call would leave the order
// to the compiler.
engine::Quat Draw(engine::Random& random, int maxDegrees);

}  // namespace cubedig::CubeTurns
