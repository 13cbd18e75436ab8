#pragma once
// The Bullet pieces behind PhysicsWorld. Not for game code.
//
// Bullet's stock world walks every collision object several times per step
// (bounding boxes, kinematic state, islands) and scans the whole pair cache
// whenever one object leaves the broadphase. A cube wall is thousands of
// objects that never move, so the classes here keep the per-step work
// proportional to the moving bodies and make removing one object cost only
// its own pairs.

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic };

// Broadphase group bit of trigger colliders.
inline constexpr int kTriggerGroup = 2;

// Hung on every Bullet object as its user pointer.
struct BodyInfo {
  Collider* collider = nullptr;    // null for a rigid body without colliders
  Rigidbody* rigidbody = nullptr;  // the body this collider moves with, if any
  uint64_t seq = 0;                // registration order: the order of trigger events
  int layer = 0;
  BodyKind kind = BodyKind::Static;
  bool trigger = false;
  bool planar = false;    // coin bodies only meet coin bodies
  bool collides = true;   // false for the shapeless body of a collider-less rigid body
  // How far its broadphase box reaches beyond the shape, for the shape it
  // was worked out for.
  const btCollisionShape* padShape = nullptr;
  btScalar pad = 0;
  bool sweep = false;  // its contacts reach beyond the pad
  std::vector<btBroadphaseProxy*> partners;  // every broadphase pair it is in
};

// A dynamic body with what the per-step walks over the moving bodies need
// at hand. A thousand loose cubes are a thousand Bullet bodies, engine
// components and transforms spread over the heap; the walks are bound by
// fetching them, so they go down one array and fetch a few bodies ahead.
struct RigidbodyState;
struct DynamicSlot {
  btRigidBody* body;
  BodyInfo* info;
  Rigidbody* rigidbody;
  RigidbodyState* state;
  Transform* transform;
  Collider* primary;  // null for a body without colliders
};

// Asks for the lines of a Bullet object that the walks read: its pose, its
// shape, broadphase handle and activation state, and its user pointer.
inline void PrefetchObject(const btCollisionObject* o) {
  const char* p = reinterpret_cast<const char*>(o);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 192);
  __builtin_prefetch(p + 256);
}

inline BodyInfo* InfoOf(const btCollisionObject* o) { return static_cast<BodyInfo*>(o->getUserPointer()); }
inline BodyInfo* InfoOf(const btBroadphaseProxy* p) {
  return InfoOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Layer matrix and body-kind rules for new broadphase pairs.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const std::array<uint32_t, 32>* matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  static bool Allowed(const BodyInfo& a, const BodyInfo& b, const std::array<uint32_t, 32>& matrix);

 private:
  const std::array<uint32_t, 32>* matrix_;
};

// Keeps each object's list of pairs, so that removing an object touches only
// its own pairs instead of scanning the whole cache.
class PairCache final : public btHashedOverlappingPairCache {
 public:
  PairCache();
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  class Tracker final : public btOverlappingPairCallback {
   public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
  };
  Tracker tracker_;
};

// Islands built from the moving bodies only.
class IslandManager final : public btSimulationIslandManager {
 public:
  explicit IslandManager(btDiscreteDynamicsWorld& world) : world_(world) {}
  void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override;
  void storeIslandActivationState(btCollisionWorld* colWorld) override;

 private:
  btDiscreteDynamicsWorld& world_;
};

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config);
  // Static and kinematic objects are refitted when they are moved, not
  // every step.
  void updateAabbs() override;
  // Bullet pads every box by a flat 2 cm so that contacts can persist while
  // bodies drift apart; that is a quarter of a loose cube on each side and
  // brought the whole falling column into pairs. The pad here is what a
  // contact of this shape needs (Bullet's own threshold for it, scaled by
  // its size), at least 2 mm and at most Bullet's 2 cm; shapes whose
  // contacts reach further also cover their predicted motion.
  void Refit(btCollisionObject* object);
  void saveKinematicState(btScalar timeStep) override;
  // Continuous collision is off, so there are no predictive contacts to
  // make; Bullet would still predict every body's motion to find that out.
  void createPredictiveContacts(btScalar timeStep) override;
  // A kinematic body at rest leaves Bullet's list of moving bodies, which
  // half a dozen loops walk every step: a wall rebuilt after a run is
  // thousands of them. It stays in the broadphase and collides as before.
  void updateActivationState(btScalar timeStep) override;
  // Wakes a body, putting a resting kinematic one back in the list.
  void Wake(btRigidBody* body);
  // Every dynamic body in the world, in no particular order.
  const std::vector<DynamicSlot>& Dynamics() const { return dynamics_; }
  // How many slots ahead the walks fetch.
  static constexpr size_t kAhead = 4;
  // Bullet finds a body in its list of moving bodies by a linear search;
  // these keep each one's index instead (in its user index 3).
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 private:
  static constexpr int kResting = -2;  // user index 3 of a body out of the list
  void TakeOut(int index);
  std::vector<DynamicSlot> dynamics_;  // each body's index in user index 2
};

// A pile of loose cubes is one island of hundreds of bodies; its weight
// reaches the floor only through as many solver passes as it has layers.
// At the world's two passes such an island sinks into itself (three cm on
// a 12.5 cm cube), and every sunk cube touches more neighbours, so that
// the contacts, which the step's cost follows, double. A large, tall
// island gets passes over its contacts for its height (the world's count
// with friction, the extra ones along the normals only); the rest keep
// the world's count.
class ConstraintSolver final : public btSequentialImpulseConstraintSolver {
 public:
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;
  static int PassesFor(btCollisionObject** bodies, int count, int worldPasses);

 protected:
  btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                             btPersistentManifold** manifolds, int numManifolds,
                                             btTypedConstraint** constraints, int numConstraints,
                                             const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

 private:
  int extra_ = 0;  // passes over the contact rows alone, for the group being solved
};

// Runs the near callback over the pairs in Bullet's order, fetching each
// pair's proxies, algorithm and bodies a few pairs ahead: a pile's pairs
// point all over the heap, and the narrow phase was spent waiting on them.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
};

// Trigger pairs skip Bullet's narrow phase; PhysicsWorld tests them itself.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

}  // namespace engine::physics_detail
