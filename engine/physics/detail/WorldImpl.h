#pragma once
// PhysicsWorld's insides, shared by its source files.

#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/States.h"

namespace engine {

class Transform;

struct PhysicsWorld::Impl {
  explicit Impl(const std::array<uint32_t, 32>& m);

  std::array<uint32_t, 32> matrix;
  physics_detail::PairFilter filter{&matrix};
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  physics_detail::PairCache pairCache;
  btDbvtBroadphase broadphase{&pairCache};
  btSequentialImpulseConstraintSolver solver;
  physics_detail::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  uint64_t nextSeq = 1;
  float dt = 0.02f;
  std::vector<Collider*> statics;    // colliders without a rigid body
  std::vector<Collider*> followers;  // extra colliders of a rigid body
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> triggers;
  std::vector<Joint*> joints;
  std::vector<Rigidbody*> needOwnBody;

  struct Contact {
    Collider* a;  // lower registration number
    Collider* b;
  };
  std::vector<Contact> contacts;  // sorted by (a, b) registration numbers
  std::vector<Contact> found;
  enum class Ev : uint8_t { Enter, Stay, Exit };
  struct Event {
    Ev kind;
    Ref<Collider> a, b;
  };
  std::vector<Event> pendingExits;
  std::vector<Event> events;
  std::vector<Ref<Component>> receivers;
};

namespace physics_detail {
btTransform RigidPose(const Transform& t);
btTransform ColliderPose(const Collider& c);
// The collider's centre offset in its object's (unscaled) frame.
btVector3 ScaledCenter(const Collider& c);
}  // namespace physics_detail

}  // namespace engine
