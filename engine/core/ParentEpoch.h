#pragma once
// A count bumped whenever any transform gets a new parent. What is cached
// from a chain of parents (an interface rectangle's size depends on every
// rectangle above it) holds while the count stays.

#include <cstdint>

namespace engine {

uint64_t ParentEpoch();

}  // namespace engine
