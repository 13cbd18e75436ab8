#pragma once
// The explosive charge as it appears in the game: a bundle of red sticks
// with a burning fuse in front of the wall, its blast volume reaching into
// the wall behind it.

#include "engine/core/Engine.h"

namespace cubedig::TntPrefab {

// Half the blast volume's width and height, world units (the wall's cubes
// are 0.1 apart).
inline constexpr float kHalfSize = 0.6f;
// How far in front of the wall's plane the charge stands.
inline constexpr float kStandOff = 0.35f;

engine::Prefab Charge();

}  // namespace cubedig::TntPrefab
