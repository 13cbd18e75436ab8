#pragma once
// One scene's physics: the Bullet world behind its colliders, bodies and
// joints, the per-step synchronisation with transforms, trigger tracking
// and the queries. Reached as scene.Service<PhysicsWorld>().
//
// Queries see the poses of the last step (or of SyncTransforms): a collider
// moved by code is found at its new place after the next step.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld final : public SceneService {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  Scene& scene() const { return *scene_; }

  // Settings come from the engine's PhysicsSystem when there is one; a world
  // without a system keeps its own.
  const PhysicsSettings& settings() const { return *settings_; }
  void SetGravity(const Vec3& g);
  void SetSolverIterations(int n);
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const { return !settings_->LayersCollide(a, b); }
  // Re-reads the settings (after PhysicsSystem changed them).
  void ApplySettings();

  // ---- queries
  // Nearest hit along the ray within maxDistance; direction need not be unit.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr, float maxDistance = INFINITY,
               uint32_t layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = INFINITY,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching the sphere, in registration order.
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // ---- stepping
  void Step(float dt);
  // Reads moved transforms into their bodies now (Step does it first thing).
  void SyncTransforms();
  // During a scene unload: no more trigger callbacks.
  void BeginTeardown() { tearingDown_ = true; }

  // ---- statistics, for tests and benchmarks
  size_t colliderCount() const;
  size_t pairCount() const;
  size_t triggerContactCount() const;
  // Pairs as the per-object lists see them; equals pairCount().
  size_t partnerCount() const;
  int64_t stepCount() const { return steps_; }
  // Dynamic bodies Bullet has not put to sleep, and touching pairs (contact
  // manifolds holding at least one point): what a step's cost follows.
  int awakeBodyCount() const;
  int contactCount() const;
  // The contact points of dynamic bodies and how deep they sit on average
  // (metres; a point that does not overlap counts as zero): a pile that
  // sinks into itself shows here first.
  struct ContactDepth {
    int points = 0;
    double meanDepth = 0;
    double deepest = 0;
  };
  ContactDepth contactDepth() const;

  // ---- for the components
  void RegisterCollider(Collider& c);
  void UnregisterCollider(Collider& c, bool destroying);
  void RegisterRigidbody(Rigidbody& rb);
  // Attaches a newly registered body's colliders now.
  void Settle(Rigidbody& rb);
  void SettleAll();
  void UnregisterRigidbody(Rigidbody& rb);
  void RigidbodyChanged(Rigidbody& rb);
  void ColliderChanged(Collider& c);
  void RegisterJoint(Joint& j);
  void UnregisterJoint(Joint& j);
  void JointChanged(Joint& j, bool rebuild);
  // Delivers now the exits still owed to a collider being destroyed.
  void FlushExits(Collider& c);

  struct Impl;

 private:
  void EnsureOwnBodies();
  void BuildJoints();
  void WriteBack();
  void HoldAboveStatics();
  void UpdateTriggers();
  // Contacts of a collider leaving the world become exits for the next step.
  void DropContacts(Collider& c);
  void Dispatch();
  void Send(Collider& self, int kind, Collider& other);
  Scene* scene_;
  const PhysicsSettings* settings_;
  PhysicsSettings ownSettings_;
  bool tearingDown_ = false;
  int64_t steps_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
