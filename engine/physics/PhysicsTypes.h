#pragma once
// Small value types shared by the physics components and queries.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// How AddForce/AddTorque interpret their argument.
enum class ForceMode {
  Force,           // continuous, mass-dependent (N): applied over the next step
  Acceleration,    // continuous, mass-independent
  Impulse,         // instant, mass-dependent (N*s)
  VelocityChange,  // instant, mass-independent
};

// Bit flags, combinable with |. The values match the editor-facing ones the
// game's content uses.
enum RigidbodyConstraints : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Whether a query reports trigger colliders. UseGlobal follows the world's
// queriesHitTriggers setting.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

// Capsule direction, as an index: 0 = x, 1 = y, 2 = z.
enum class CapsuleAxis : int { X = 0, Y = 1, Z = 2 };

}  // namespace engine
