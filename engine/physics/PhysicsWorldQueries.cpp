// Ray casts and overlap queries.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Overlap.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using physics_detail::BodyInfo;
using physics_detail::FromBt;
using physics_detail::InfoOf;
using physics_detail::ToBt;

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace {

constexpr float kLongestRay = 1e5f;

bool Wanted(const BodyInfo* info, uint32_t mask, bool triggers) {
  if (!info || !info->collider || !info->collides || info->planar) return false;
  if (((mask >> info->layer) & 1u) == 0) return false;
  return triggers || !info->trigger;
}

struct RayCallback final : btCollisionWorld::RayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, uint32_t m, bool t, bool a)
      : from(from), to(to), mask(m), triggers(t), all(a) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wanted(InfoOf(proxy), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    RaycastHit hit;
    hit.collider = InfoOf(r.m_collisionObject)->collider;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.normal = FromBt(n.safeNormalize());
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    hit.distance = static_cast<float>((to - from).length() * r.m_hitFraction);
    m_collisionObject = r.m_collisionObject;
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    if (hits.empty()) hits.push_back(hit);
    else hits[0] = hit;
    return r.m_hitFraction;
  }
  btVector3 from, to;
  uint32_t mask;
  bool triggers, all;
  std::vector<RaycastHit> hits;
};

bool HitsTriggers(QueryTriggerInteraction q, const PhysicsSettings& s) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && s.queriesHitTriggers);
}

}  // namespace

static std::vector<RaycastHit> Cast(PhysicsWorld::Impl& w, const Vec3& origin, const Vec3& direction,
                                    float maxDistance, uint32_t mask, bool triggers, bool all) {
  float len = glm::length(direction);
  if (!(len > 1e-6f) || !(maxDistance > 0.0f)) return {};
  float dist = std::min(maxDistance, kLongestRay);
  btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * dist);
  RayCallback cb(from, to, mask, triggers, all);
  w.world.rayTest(from, to, cb);
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return std::move(cb.hits);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  SettleAll();
  auto hits = Cast(*impl_, origin, direction, maxDistance, layerMask, HitsTriggers(triggers, *settings_), false);
  if (hits.empty()) return false;
  if (hit) *hit = hits[0];
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  SettleAll();
  return Cast(*impl_, origin, direction, maxDistance, layerMask, HitsTriggers(triggers, *settings_), true);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  struct Collect final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      if (Wanted(InfoOf(proxy), mask, triggers)) found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
    uint32_t mask = 0;
    bool triggers = false;
    std::vector<const btCollisionObject*> found;
  } cb;
  cb.mask = layerMask;
  cb.triggers = HitsTriggers(triggers, *settings_);
  if (!(radius >= 0.0f)) return {};
  SettleAll();
  btVector3 c = ToBt(center), r(radius, radius, radius);
  impl_->broadphase.aabbTest(c - r, c + r, cb);
  physics_detail::WorldShape probe, shape;
  probe.type = physics_detail::WorldShape::Type::Capsule;
  probe.a = probe.b = c;
  probe.radius = radius;
  std::vector<const BodyInfo*> hits;
  for (const btCollisionObject* o : cb.found)
    if (physics_detail::DescribeShape(*o, shape) && physics_detail::Overlaps(probe, shape)) hits.push_back(InfoOf(o));
  std::sort(hits.begin(), hits.end(), [](const BodyInfo* a, const BodyInfo* b) { return a->seq < b->seq; });
  std::vector<Collider*> out;
  out.reserve(hits.size());
  for (const BodyInfo* i : hits) out.push_back(i->collider);
  return out;
}

}  // namespace engine
