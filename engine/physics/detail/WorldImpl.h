#pragma once
// PhysicsWorld's insides, shared by its source files.

#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/CoinPairAlgorithm.h"
#include "engine/physics/detail/FlatBoxAlgorithm.h"
#include "engine/physics/detail/FlatPairAlgorithm.h"
#include "engine/physics/detail/GridBroadphase.h"
#include "engine/physics/detail/States.h"

namespace engine {

class Transform;

struct PhysicsWorld::Impl {
  explicit Impl(const std::array<uint32_t, 32>& m);
  // A pile of a thousand cubes keeps about ten thousand pairs; Bullet's
  // default pools of 4,096 spill into the heap on every new pair.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 16384;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16384;
    return info;
  }

  std::array<uint32_t, 32> matrix;
  physics_detail::PairFilter filter{&matrix};
  btDefaultCollisionConfiguration config{PoolSizes()};
  physics_detail::Dispatcher dispatcher{&config};
  physics_detail::FlatPairAlgorithm::CreateFunc flatBoxes;
  physics_detail::FlatBoxAlgorithm::CreateFunc flatAndSolidBox;
  physics_detail::CoinPairAlgorithm::CreateFunc coins;
  physics_detail::PairCache pairCache;
  // The game plays in a plane: depth is not divided, so the wall's thin slab
  // files once and the coins' deep boxes stay small.
  physics_detail::GridBroadphase broadphase{&pairCache, btVector3(0.25f, 0.25f, 0)};
  physics_detail::ConstraintSolver solver;
  physics_detail::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  uint64_t nextSeq = 1;
  float dt = 0.02f;
  // Colliders without a rigid body, with their transforms at hand: every
  // step checks all of them for a move, so the walk stays on one array.
  struct StaticSlot {
    Transform* transform;
    uint64_t version;
    Collider* collider;
    bool watched;
  };
  std::vector<StaticSlot> statics;
  // Static colliders whose transforms changed since the last sync (an entry
  // is null when its collider left meanwhile), and how many statics share
  // a transform another one already watches: those are checked every step.
  std::vector<Collider*> movedStatics;
  int unwatchedStatics = 0;
  std::vector<Collider*> followers;  // extra colliders of a rigid body
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> triggers;
  std::vector<Joint*> joints;
  std::vector<Rigidbody*> needOwnBody;
  std::vector<Rigidbody*> pendingBodies;
  std::vector<Rigidbody*> kinematicMoves;  // sent by MovePosition/MoveRotation this step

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
// The Bullet body a rigid body currently moves, and where it sits in its
// object's frame (centre offset, and the tilt of a flat body).
btRigidBody* CurrentBody(const Rigidbody& rb);
btTransform BodyOffset(const Rigidbody& rb);
// Puts a collider's body where its transform says, rebuilding its shape if
// the scale changed.
void Place(PhysicsWorld::Impl& w, Collider& c);
// Re-splits a flat body's object rotation into turn and tilt.
void Retilt(Rigidbody& rb);
// How many solver passes joints get: never fewer than the world's.
int JointIterations(const PhysicsWorld::Impl& w);
// Gives a rigid body without colliders its shapeless body.
void MakeOwnBody(PhysicsWorld::Impl& w, Rigidbody& rb);
}  // namespace physics_detail

}  // namespace engine
