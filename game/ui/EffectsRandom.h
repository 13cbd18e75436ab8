#pragma once
// The random numbers of the interface effects: their own generator, so that
// an effect shown in a window and skipped in a headless run never changes
// what the game's own draws give (one seed plays the same either way).

#include "engine/core/Random.h"

namespace cubedig {

engine::Random& EffectsRandom();

}  // namespace cubedig
