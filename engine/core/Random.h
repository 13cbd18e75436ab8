#pragma once
// The one seedable generator. Whole-number ranges include the lower and
// exclude the upper bound; real ranges include both. The mapping from raw
// bits to values is our own (not <random>'s distributions), so a seed gives
// the same sequence on every standard library.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { SetSeed(seed); }

  void SetSeed(uint64_t seed);
  uint64_t Seed() const { return seed_; }

  // [min, max); returns min when max <= min.
  int Range(int min, int max);
  // [min, max], either order.
  float Range(float min, float max);
  // [0, 1] inclusive.
  float Value();
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();

  uint32_t NextU32();

 private:
  uint64_t seed_ = 0;
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace engine
