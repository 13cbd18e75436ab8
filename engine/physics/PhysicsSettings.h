#pragma once
// Engine-wide physics settings, shared by every scene's world.

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  int solverIterations = 6;
  bool queriesHitTriggers = true;
  // Row a, bit b: layers a and b collide.
  std::array<uint32_t, 32> collisionMatrix;
  PhysicsSettings() { collisionMatrix.fill(0xFFFFFFFFu); }

  bool LayersCollide(int a, int b) const { return (collisionMatrix[static_cast<size_t>(a)] >> b) & 1u; }
};

}  // namespace engine
