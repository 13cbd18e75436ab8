/*
 * Mirrors a scene's colliders and rigid bodies as btRigidBody objects in one Bullet world. A
 * registered collider is static, the primary whose Bullet body simulates for its whole rigid body,
 * or a kinematic follower; MakeStatic, MakePrimary and MakeFollower switch these roles in place.
 * Rigid bodies register as pending and take their colliders in Settle; one without a primary gets
 * a shapeless body instead. Switching roles keeps one order: leave Bullet, leave the old list,
 * choose the shape, place, configure, add again. Settings come from the PhysicsSystem when there
 * is one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using physics_detail::BodyInfo;
using physics_detail::BodyKind;
using physics_detail::FromBt;
using physics_detail::ToBt;

namespace physics_detail {

btTransform RigidPose(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

btVector3 ScaledCenter(const Collider& c) {
  Vec3 s = c.transform().lossyScale();
  return ToBt(c.center() * s);
}

btTransform ColliderPose(const Collider& c) {
  btTransform pose = RigidPose(c.transform());
  // An object at (10, 0, 0) turned 90 degrees about z, with centre (1, 0, 0) and scale 2, puts the
  // shape at (10, 2, 0).
  pose.setOrigin(pose * ScaledCenter(c));
  return pose;
}

}  // namespace physics_detail

namespace {

using physics_detail::ColliderPose;
using physics_detail::RigidPose;
using physics_detail::ScaledCenter;

template <class T>
void ListAdd(std::vector<T*>& list, T* item, int& index) {
  index = static_cast<int>(list.size());
  list.push_back(item);
}

template <class T>
void ListRemove(std::vector<T*>& list, int& index) {
  if (index < 0) return;
  T* last = list.back();
  // The last item fills the gap, so removal takes constant time but list order is not kept.
  list[static_cast<size_t>(index)] = last;
  last->state().listIndex = index;
  list.pop_back();
  // Set last: callers pass the removed item's own listIndex, which is also written above when that
  // item is the last one.
  index = -1;
}

// Lists a static collider and, if its transform has no watcher yet, becomes that watcher. A
// transform holds one watcher, so a second collider on the same object is counted as unwatched
// instead. The collider must be placed first, since the slot copies the version that placing
// recorded.
void StaticAdd(PhysicsWorld::Impl& w, Collider& c) {
  auto& cs = c.state();
  cs.listIndex = static_cast<int>(w.statics.size());
  Transform& t = c.transform();
  const bool watch = t.watcher() == nullptr;
  if (watch) {
    t.SetWatcher(&cs);
    cs.watched = &t;
    cs.moved = &w.movedStatics;
    cs.self = &c;
  } else {
    ++w.unwatchedStatics;
  }
  w.statics.push_back({&t, cs.version, &c, watch});
}

void StaticRemove(PhysicsWorld::Impl& w, int& index) {
  if (index < 0) return;
  auto& slot = w.statics[static_cast<size_t>(index)];
  auto& cs = slot.collider->state();
  if (slot.watched) {
    // Leaves the moved queue before the watch is cleared, so the queue does not keep a collider
    // that is no longer listed.
    cs.Unqueue();
    if (cs.watched && cs.watched->watcher() == &cs) cs.watched->SetWatcher(nullptr);
    cs.watched = nullptr;
    cs.moved = nullptr;
  } else {
    --w.unwatchedStatics;
  }
  slot = w.statics.back();
  slot.collider->state().listIndex = index;
  w.statics.pop_back();
  index = -1;
}

// Mirrored objects have negative scale, but shapes need positive extents; ScaledCenter keeps the
// sign, so the centre still lands on the mirrored side.
Vec3 AbsScale(const Transform& t) {
  Vec3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

BodyKind KindOf(const Rigidbody& rb) { return rb.isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic; }

// Bullet's damping d scales velocity by (1 - d)^dt; drag scales it by
// 1 / (1 + drag * dt) per step.
btScalar Damping(float drag, float dt) {
  if (drag <= 0.0f) return 0;
  // With drag 1 and dt 0.02 one step keeps 1 / 1.02 = 0.980 of the speed. Fifty such steps keep
  // 0.372, so d is 0.628, and Bullet's (1 - d)^0.02 gives 0.980 back.
  double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

}  // namespace

PhysicsWorld::Impl::Impl(const std::array<uint32_t, 32>& m) : matrix(m) {
  pairCache.setOverlapFilterCallback(&filter);
  dispatcher.setNearCallback(physics_detail::NearCallback);
  // Bullet looks algorithms up by the ordered pair of shape types, so the mixed box case is
  // registered both ways round.
  dispatcher.registerCollisionCreateFunc(BOX_2D_SHAPE_PROXYTYPE, BOX_2D_SHAPE_PROXYTYPE, &flatBoxes);
  dispatcher.registerCollisionCreateFunc(BOX_2D_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &flatAndSolidBox);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_2D_SHAPE_PROXYTYPE, &flatAndSolidBox);
  // Planar discs are z cylinders, so cylinder pairs go to the coin algorithm, with Bullet's
  // default one kept as its fallback.
  coins.fallback = config.getCollisionAlgorithmCreateFunc(CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE);
  dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, &coins);
  world.getSolverInfo().m_numIterations = 6;
  // Bullet widens a moving body's box over its predicted motion for
  // continuous collision, which is off here: the wider boxes only made
  // pairs, several for every cube falling through a pile.
  world.getDispatchInfo().m_useContinuous = false;
  // A resting contact is pressed by the same weight step after step; what
  // the solver found last step is its best first guess, in full. Bullet's
  // default of 85 % makes two passes start every step short of it.
  world.getSolverInfo().m_warmstartingFactor = 1;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {
  auto* system = scene.engine().GetSystem<PhysicsSystem>();
  // A pointer, not a copy: later changes in the PhysicsSystem are seen here. The setters below
  // compare it with ownSettings_ to tell whether this world stands alone.
  settings_ = system ? &system->settings() : &ownSettings_;
  impl_ = std::make_unique<Impl>(settings_->collisionMatrix);
  ApplySettings();
}

PhysicsWorld::~PhysicsWorld() {
  // Survivors of a scene change may still be registered here; they leave
  // quietly and join their new scene's world when next enabled.
  tearingDown_ = true;
  Impl& w = *impl_;
  for (Joint* j : std::vector<Joint*>(w.joints)) UnregisterJoint(*j);
  // Bodies go before statics because their active colliders can turn static on the way out and
  // must then be caught by the next loop.
  for (Rigidbody* rb : std::vector<Rigidbody*>(w.bodies)) UnregisterRigidbody(*rb);
  while (!w.statics.empty()) UnregisterCollider(*w.statics.back().collider, false);
  for (Collider* c : std::vector<Collider*>(w.followers)) UnregisterCollider(*c, false);
}

// With a shared system the value goes there, and its Apply comes back through ApplySettings for
// the active and persistent worlds; only a world with its own settings stores it here.
void PhysicsWorld::SetGravity(const Vec3& g) {
  if (settings_ == &ownSettings_) {
    ownSettings_.gravity = g;
    ApplySettings();
  } else if (auto* s = scene_->engine().GetSystem<PhysicsSystem>()) {
    s->SetGravity(g);
  }
}

void PhysicsWorld::SetSolverIterations(int n) {
  if (settings_ == &ownSettings_) {
    ownSettings_.solverIterations = std::max(1, n);
    ApplySettings();
  } else if (auto* s = scene_->engine().GetSystem<PhysicsSystem>()) {
    s->SetSolverIterations(n);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32)
    throw std::out_of_range("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " +
                            std::to_string(b));
  if (settings_ == &ownSettings_) {
    uint32_t bitB = 1u << b, bitA = 1u << a;
    if (ignore) {
      ownSettings_.collisionMatrix[a] &= ~bitB;
      ownSettings_.collisionMatrix[b] &= ~bitA;
    } else {
      ownSettings_.collisionMatrix[a] |= bitB;
      ownSettings_.collisionMatrix[b] |= bitA;
    }
    ApplySettings();
  } else if (auto* s = scene_->engine().GetSystem<PhysicsSystem>()) {
    s->IgnoreLayerCollision(a, b, ignore);
  }
}

void PhysicsWorld::ApplySettings() {
  Impl& w = *impl_;
  w.world.getSolverInfo().m_numIterations = std::max(1, settings_->solverIterations);
  for (Joint* j : w.joints)
    if (auto& c = j->state().constraint) c->setOverrideNumSolverIterations(physics_detail::JointIterations(w));
  // Set before the bodies are reconfigured, because RigidbodyChanged reads gravity back from the
  // Bullet world.
  w.world.setGravity(ToBt(settings_->gravity));
  bool matrixChanged = w.matrix != settings_->collisionMatrix;
  w.matrix = settings_->collisionMatrix;
  for (Rigidbody* rb : w.bodies) RigidbodyChanged(*rb);
  if (matrixChanged) {
    // Pairs the new matrix forbids go now; newly allowed ones appear as the
    // bodies move.
    auto& pairs = w.pairCache.getOverlappingPairArray();
    // Collected first, since removing pairs alters the array being walked.
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> drop;
    for (int i = 0; i < pairs.size(); ++i)
      if (!w.filter.needBroadphaseCollision(pairs[i].m_pProxy0, pairs[i].m_pProxy1))
        drop.emplace_back(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
    for (auto& [a, b] : drop) w.pairCache.removeOverlappingPair(a, b, &w.dispatcher);
  }
}

size_t PhysicsWorld::colliderCount() const {
  // Primaries are in neither list, so they are counted per body below: a body with three colliders
  // on its own object gives two followers and one primary.
  size_t n = impl_->statics.size() + impl_->followers.size();
  for (Rigidbody* rb : impl_->bodies)
    if (rb->state().primary) ++n;
  return n;
}
size_t PhysicsWorld::pairCount() const {
  return static_cast<size_t>(impl_->pairCache.getNumOverlappingPairs());
}
size_t PhysicsWorld::triggerContactCount() const { return impl_->contacts.size(); }
size_t PhysicsWorld::partnerCount() const {
  size_t n = 0;
  const auto& objects = impl_->world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) n += physics_detail::InfoOf(objects[i])->partners.size();
  return n / 2;
}
int PhysicsWorld::awakeBodyCount() const {
  int n = 0;
  const auto& objects = impl_->world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* o = objects[i];
    if (!o->isStaticOrKinematicObject() && o->isActive()) ++n;
  }
  return n;
}
// Counts touching pairs, not points: a box resting on four points adds one. Manifolds with no
// points belong to pairs that are only near.
int PhysicsWorld::contactCount() const {
  int n = 0;
  auto& dispatcher = impl_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    if (dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++n;
  return n;
}

PhysicsWorld::ContactDepth PhysicsWorld::contactDepth() const {
  ContactDepth out;
  double sum = 0;
  auto& dispatcher = impl_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getBody0()->isStaticOrKinematicObject() && m->getBody1()->isStaticOrKinematicObject()) continue;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      // Distance is negative where bodies overlap. Points still apart count as zero depth but do
      // enter the mean: -0.02 and 0.01 give depths 0.02 and 0, mean 0.01.
      const double depth = std::max(0.0, -static_cast<double>(m->getContactPoint(p).getDistance()));
      ++out.points;
      sum += depth;
      out.deepest = std::max(out.deepest, depth);
    }
  }
  if (out.points > 0) out.meanDepth = sum / out.points;
  return out;
}

// ------------------------------------------------------------ bodies

namespace physics_detail {

// Writes mass, frozen axes, damping, gravity and sleep settings into a Bullet body according to
// its kind. rb is read only for the dynamic kind, so a static collider may pass null. Damping
// depends on dt. The shape and pose should be set beforehand, as the inertia is worked out from
// them.
void Configure(btRigidBody& body, BodyInfo& info, const Rigidbody* rb, float dt, const Vec3& gravity) {
  int flags = info.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  // Gravity is per body (scaled, or off); gyroscopic torque is left out, as
  // game physics usually does, and is moot for cubes turning about z.
  body.setFlags((body.getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  const btVector3 zero(0, 0, 0);
  switch (info.kind) {
    case BodyKind::Static:
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      body.setMassProps(0, zero);
      body.setLinearVelocity(zero);
      body.setAngularVelocity(zero);
      body.setGravity(zero);
      break;
    case BodyKind::Kinematic:
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      body.setMassProps(0, zero);
      body.setGravity(zero);
      // Woken whenever it is moved; one that has stood still for a while
      // rests, so it neither costs a step nor keeps what lies on it awake.
      body.setSleepingThresholds(btScalar(1e-3), btScalar(1e-3));
      break;
    case BodyKind::Dynamic: {
      // Zero mass means immovable to Bullet, so a dynamic body gets at least a tiny one.
      btScalar mass = std::max(rb->mass(), 1e-4f);
      btVector3 inertia(0, 0, 0);
      if (info.collides) {
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
      } else {
        // An empty shape has no volume to derive inertia from; this equals a solid sphere of
        // radius 0.5, so mass 2 gives 0.2 about each axis.
        btScalar i = btScalar(0.4) * mass * btScalar(0.25);
        inertia.setValue(i, i, i);
      }
      body.setMassProps(mass, inertia);
      uint32_t c = rb->constraints() | rb->forcedConstraints();
      body.setLinearFactor(btVector3((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1,
                                     (c & kFreezePositionZ) ? 0 : 1));
      body.setAngularFactor(btVector3((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1,
                                      (c & kFreezeRotationZ) ? 0 : 1));
      body.setDamping(Damping(rb->drag(), dt), Damping(rb->angularDrag(), dt));
      body.setGravity(rb->useGravity() ? ToBt(gravity * rb->gravityScale()) : zero);
      body.setSleepingThresholds(rb->sleepThreshold(), rb->sleepThreshold() * btScalar(1.25));
      break;
    }
  }
  // Has to follow setMassProps, which sets or clears the static flag by mass: without this a
  // kinematic body would stay marked static.
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
}

void AddToBullet(PhysicsWorld::Impl& w, btRigidBody& body, const BodyInfo& info) {
  // The group carries the trigger flag for the near callback, which runs
  // for every pair every step and should not chase pointers.
  w.world.addRigidBody(&body, info.trigger ? kTriggerGroup : 1, -1);
  // A dynamic body's predicted pose is its own from the next step on; until
  // then it is where the body stands, not where it last was in the world.
  if (info.kind == BodyKind::Dynamic) body.setInterpolationWorldTransform(body.getWorldTransform());
  w.world.Refit(&body);
  switch (info.kind) {
    case BodyKind::Static:
      body.setIslandTag(-1);
      body.setCompanionId(-1);
      break;
    case BodyKind::Kinematic:
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
      break;
    case BodyKind::Dynamic:
      // Forced, because setActivationState does not leave DISABLE_DEACTIVATION, and a body whose
      // threshold was raised above zero would never sleep again.
      body.forceActivationState(info.rigidbody && info.rigidbody->sleepThreshold() <= 0.0f ? DISABLE_DEACTIVATION
                                                                                           : ACTIVE_TAG);
      body.setDeactivationTime(0);
      break;
  }
}

void DetachJointsUsing(PhysicsWorld::Impl& w, const btRigidBody* body) {
  for (Joint* j : w.joints) {
    auto& js = j->state();
    if (js.constraint && (js.bodyA == body || js.bodyB == body)) {
      // A constraint refers to both bodies, so it is dropped before either leaves; the dirty flag
      // records that the joint has to be built again.
      w.world.removeConstraint(js.constraint.get());
      js.constraint.reset();
      js.bodyA = js.bodyB = nullptr;
      js.dirty = true;
    }
  }
}

void RemoveFromBullet(PhysicsWorld::Impl& w, btRigidBody& body) {
  DetachJointsUsing(w, &body);
  // Its pairs go first, once; Bullet would otherwise look each one up twice.
  if (btBroadphaseProxy* proxy = body.getBroadphaseHandle())
    w.pairCache.removeOverlappingPairsContainingProxy(proxy, &w.dispatcher);
  w.world.removeRigidBody(&body);
  body.setIslandTag(-1);
  body.setCompanionId(-1);
}

// The Bullet body that simulates rb: its primary collider's, or its own shapeless one. Null while
// the rigid body is pending or waits for its own body, so callers must test it.
btRigidBody* CurrentBody(const Rigidbody& rb) {
  auto& rs = rb.state();
  if (rs.primary) return rs.primary->state().body.get();
  return rs.ownInBullet ? rs.ownBody.get() : nullptr;
}

BodyInfo* CurrentInfo(const Rigidbody& rb) {
  auto& rs = rb.state();
  if (rs.primary) return &rs.primary->state().info;
  return rs.ownInBullet ? &rs.ownInfo : nullptr;
}

// The Bullet body's pose relative to the object. The object's rotation is twist times tilt, so
// multiplying by the inverse tilt leaves a pure turn about z. The origin moves to the collider's
// centre, which Bullet treats as the centre of mass.
btTransform BodyOffset(const Rigidbody& rb) {
  btTransform t;
  t.setIdentity();
  if (rb.state().planarPose) t.setRotation(rb.state().tilt.inverse());
  if (rb.state().primary) t.setOrigin(ScaledCenter(*rb.state().primary));
  return t;
}

}  // namespace physics_detail

using namespace physics_detail;

namespace {

// Does nothing when there is no current body, so a velocity saved earlier survives until the next
// body is made.
void SaveVelocity(Rigidbody& rb) {
  if (btRigidBody* b = CurrentBody(rb)) {
    rb.state().velocity = FromBt(b->getLinearVelocity());
    rb.state().angularVelocity = FromBt(b->getAngularVelocity());
  }
}

void RestoreVelocity(Rigidbody& rb, btRigidBody& b) {
  if (rb.isKinematic()) return;
  // The factors drop the part along axes frozen since the velocity was saved.
  b.setLinearVelocity(ToBt(rb.state().velocity) * b.getLinearFactor());
  b.setAngularVelocity(ToBt(rb.state().angularVelocity) * b.getAngularFactor());
}

void EnsureShape(PhysicsWorld::Impl& w, Collider& c) {
  auto& cs = c.state();
  Vec3 scale = AbsScale(c.transform());
  // ColliderChanged stores -1 as the scale to get past this test, a value AbsScale cannot return.
  if (cs.shape && scale == cs.shapeScale) return;
  std::unique_ptr<btCollisionShape> shape(c.CreateShape(scale));
  std::unique_ptr<btCollisionShape> planar;
  if (cs.planar) planar.reset(c.CreatePlanarShape(scale));
  cs.shapeScale = scale;
  // The body is pointed at the new shape before the old one is freed below, and its pairs are
  // cleaned because their cached algorithms were made for the old shape.
  if (cs.body) {
    cs.body->setCollisionShape(planar ? planar.get() : shape.get());
    if (cs.inBullet && cs.body->getBroadphaseHandle())
      w.pairCache.cleanProxyFromPairs(cs.body->getBroadphaseHandle(), &w.dispatcher);
  }
  cs.shape = std::move(shape);
  cs.planarShape = std::move(planar);
}

// Picks the flat or the solid shape; only while the body is out of Bullet,
// as its pairs' algorithms depend on the shape type.
void UseShape(Collider& c, bool planar) {
  auto& cs = c.state();
  if (planar && !cs.planarShape) cs.planarShape.reset(c.CreatePlanarShape(cs.shapeScale));
  // A collider without a flat variant returns null and keeps the solid shape.
  planar = planar && cs.planarShape;
  cs.planar = planar;
  cs.body->setCollisionShape(planar ? cs.planarShape.get() : cs.shape.get());
}

constexpr uint32_t kPlanarMotion = kFreezePositionZ | kFreezeRotationX | kFreezeRotationY;

// Flat shapes suit only a dynamic body with z position and x and y rotation all frozen. The masked
// comparison needs all three bits: freezing just the rotations misses position z and keeps the
// solid shape.
bool WantsPlanar(const Rigidbody& rb, const Collider& c) {
  return !rb.isKinematic() && ((rb.constraints() | rb.forcedConstraints()) & kPlanarMotion) == kPlanarMotion &&
         !c.isPlanar();
}

// Splits the object's rotation into a turn about z (the body's) and the
// tilt that rides along.
void TakeTilt(Rigidbody& rb) {
  btQuaternion q = ToBt(rb.transform().rotation());
  btQuaternion twist(0, 0, q.z(), q.w());
  // z and w are both zero for a half turn about an axis in the x-y plane, such as 180 degrees
  // about x. No z turn can be singled out, so the whole rotation becomes tilt.
  if (twist.length2() < btScalar(1e-12)) twist = btQuaternion::getIdentity();
  else twist.normalize();
  // Gives q = twist * tilt, which BodyOffset relies on; a rotation purely about z leaves no tilt.
  rb.state().tilt = twist.inverse() * q;
  rb.state().planarPose = true;
}

void PlaceCollider(PhysicsWorld::Impl& w, Collider& c) {
  auto& cs = c.state();
  EnsureShape(w, c);
  // The primary's pose takes out the tilt through BodyOffset, so the primary, rigidbody and tilt
  // fields must be set before placing.
  btTransform pose = cs.primary ? RigidPose(c.transform()) * BodyOffset(*cs.info.rigidbody) : ColliderPose(c);
  cs.body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between these two transforms, so only
  // static bodies have it closed here.
  if (cs.info.kind == BodyKind::Static) cs.body->setInterpolationWorldTransform(pose);
  if (cs.inBullet) {
    if (cs.info.kind == BodyKind::Kinematic) w.world.Wake(cs.body.get());
    w.world.Refit(cs.body.get());
  }
  cs.version = c.transform().version();
}

Rigidbody* BodyFor(const Collider& c, const PhysicsWorld* world) {
  Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
  return rb && rb->state().world == world ? rb : nullptr;
}

}  // namespace

// Turns a registered collider into its rigid body's shape, in place.
static void MakePrimary(PhysicsWorld::Impl& w, Rigidbody& rb, Collider& c) {
  auto& rs = rb.state();
  auto& cs = c.state();
  // Taken before primary changes, since CurrentBody would then return the new collider's body,
  // which does not carry this velocity.
  SaveVelocity(rb);
  if (rs.ownInBullet) {
    RemoveFromBullet(w, *rs.ownBody);
    rs.ownInBullet = false;
  }
  if (cs.inBullet) {
    RemoveFromBullet(w, *cs.body);
    cs.inBullet = false;
  }
  // Which list to leave depends on the old rigidbody pointer, so this comes before it is
  // overwritten.
  if (cs.listIndex >= 0) {
    if (cs.info.rigidbody) ListRemove(w.followers, cs.listIndex);
    else StaticRemove(w, cs.listIndex);
  }
  rs.primary = &c;
  cs.primary = true;
  cs.info.rigidbody = &rb;
  cs.info.kind = KindOf(rb);
  EnsureShape(w, c);
  UseShape(c, WantsPlanar(rb, c));
  rs.planarPose = false;
  if (cs.planar) TakeTilt(rb);
  PlaceCollider(w, c);
  Configure(*cs.body, cs.info, &rb, w.dt, Vec3(FromBt(w.world.getGravity())));
  RestoreVelocity(rb, *cs.body);
  AddToBullet(w, *cs.body, cs.info);
  cs.inBullet = true;
  rs.version = rb.transform().version();
}

// Makes c an extra shape of rb: a kinematic body of its own that adds nothing to the rigid body's
// mass or inertia.
static void MakeFollower(PhysicsWorld::Impl& w, Rigidbody& rb, Collider& c) {
  auto& cs = c.state();
  if (cs.inBullet) {
    RemoveFromBullet(w, *cs.body);
    cs.inBullet = false;
  }
  if (cs.listIndex >= 0) {
    if (cs.info.rigidbody) ListRemove(w.followers, cs.listIndex);
    else StaticRemove(w, cs.listIndex);
  }
  cs.primary = false;
  cs.info.rigidbody = &rb;
  cs.info.kind = BodyKind::Kinematic;
  UseShape(c, false);
  PlaceCollider(w, c);
  Configure(*cs.body, cs.info, &rb, w.dt, Vec3(0.0f));
  AddToBullet(w, *cs.body, cs.info);
  cs.inBullet = true;
  ListAdd(w.followers, &c, cs.listIndex);
}

static void MakeStatic(PhysicsWorld::Impl& w, Collider& c) {
  auto& cs = c.state();
  if (cs.inBullet) {
    RemoveFromBullet(w, *cs.body);
    cs.inBullet = false;
  }
  if (cs.listIndex >= 0) {
    if (cs.info.rigidbody && !cs.primary) ListRemove(w.followers, cs.listIndex);
    else StaticRemove(w, cs.listIndex);
  }
  cs.primary = false;
  cs.info.rigidbody = nullptr;
  cs.info.kind = BodyKind::Static;
  UseShape(c, false);
  PlaceCollider(w, c);
  Configure(*cs.body, cs.info, nullptr, w.dt, Vec3(0.0f));
  AddToBullet(w, *cs.body, cs.info);
  cs.inBullet = true;
  StaticAdd(w, c);
}

static void Attach(PhysicsWorld::Impl& w, Rigidbody& rb, Collider& c) {
  auto& rs = rb.state();
  rs.colliders.push_back(&c);
  // The first collider on the rigid body's own object becomes primary; colliders on children are
  // followers even when no primary exists.
  if (!rs.primary && &c.gameObject() == &rb.gameObject()) MakePrimary(w, rb, c);
  else MakeFollower(w, rb, c);
}

// Takes a collider off its rigid body; it is left out of Bullet.
static void Detach(PhysicsWorld::Impl& w, Collider& c) {
  auto& cs = c.state();
  Rigidbody& rb = *cs.info.rigidbody;
  auto& rs = rb.state();
  rs.colliders.erase(std::remove(rs.colliders.begin(), rs.colliders.end(), &c), rs.colliders.end());
  bool wasPrimary = cs.primary;
  if (wasPrimary) SaveVelocity(rb);
  if (cs.inBullet) {
    RemoveFromBullet(w, *cs.body);
    cs.inBullet = false;
  }
  if (!wasPrimary && cs.listIndex >= 0) ListRemove(w.followers, cs.listIndex);
  cs.primary = false;
  cs.info.rigidbody = nullptr;
  if (!wasPrimary) return;
  // Cleared before a successor is promoted, so that SaveVelocity in MakePrimary finds no body and
  // the velocity saved above carries over.
  rs.primary = nullptr;
  rs.planarPose = false;
  UseShape(c, false);
  for (Collider* other : rs.colliders)
    if (&other->gameObject() == &rb.gameObject()) {
      MakePrimary(w, rb, *other);
      return;
    }
  // A body without colliders keeps simulating; its shapeless body is made
  // before the next step unless the rigid body goes too (a sold cube).
  w.needOwnBody.push_back(&rb);
}

static void EnsureOwnBody(PhysicsWorld::Impl& w, Rigidbody& rb) {
  auto& rs = rb.state();
  // The queue may hold a rigid body that has since gained a primary or was queued twice; such
  // entries end here.
  if (rs.primary || rs.ownInBullet || !rs.world) return;
  if (!rs.ownBody) {
    rs.ownShape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, rs.ownShape.get());
    rs.ownBody = std::make_unique<btRigidBody>(ci);
    // Makes Configure use its fixed inertia, as btEmptyShape cannot compute one.
    rs.ownInfo.collides = false;
    rs.ownInfo.rigidbody = &rb;
    rs.ownBody->setUserPointer(&rs.ownInfo);
  }
  rs.ownInfo.kind = KindOf(rb);
  rs.ownBody->setWorldTransform(RigidPose(rb.transform()));
  rs.ownBody->setInterpolationWorldTransform(rs.ownBody->getWorldTransform());
  Configure(*rs.ownBody, rs.ownInfo, &rb, w.dt, Vec3(FromBt(w.world.getGravity())));
  RestoreVelocity(rb, *rs.ownBody);
  AddToBullet(w, *rs.ownBody, rs.ownInfo);
  rs.ownInBullet = true;
  rs.version = rb.transform().version();
}

namespace physics_detail {
void Place(PhysicsWorld::Impl& w, Collider& c) { PlaceCollider(w, c); }
void Retilt(Rigidbody& rb) { TakeTilt(rb); }
void MakeOwnBody(PhysicsWorld::Impl& w, Rigidbody& rb) { EnsureOwnBody(w, rb); }
}  // namespace physics_detail

// ------------------------------------------------------------ registration

void PhysicsWorld::RegisterCollider(Collider& c) {
  auto& cs = c.state();
  if (cs.world) return;
  Impl& w = *impl_;
  cs.world = this;
  if (cs.info.seq == 0) cs.info.seq = w.nextSeq++;
  cs.info.collider = &c;
  cs.info.trigger = c.isTrigger();
  cs.info.planar = c.isPlanar();
  // Keeps the layer a valid row of the 32-layer matrix.
  cs.info.layer = std::clamp(c.gameObject().layer(), 0, 31);
  EnsureShape(w, c);
  if (!cs.body) {
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, cs.shape.get());
    cs.body = std::make_unique<btRigidBody>(ci);
    cs.body->setUserPointer(&cs.info);
  }
  cs.body->setFriction(c.friction());
  cs.body->setRestitution(c.bounciness());
  cs.info.rigidbody = nullptr;
  cs.info.kind = BodyKind::Static;
  // Under a pending rigid body the collider starts out static, and Settle attaches it later.
  if (Rigidbody* rb = BodyFor(c, this); rb && !rb->state().pending) Attach(w, *rb, c);
  else MakeStatic(w, c);
  if (cs.info.trigger) w.triggers.push_back(&c);
}

void PhysicsWorld::UnregisterCollider(Collider& c, bool destroying) {
  auto& cs = c.state();
  Impl& w = *impl_;
  if (cs.world != this) return;
  DropContacts(c);
  // Uses the trigger flag stored at registration, because ColliderChanged comes here after the
  // collider's own flag has flipped.
  if (cs.info.trigger) w.triggers.erase(std::remove(w.triggers.begin(), w.triggers.end(), &c), w.triggers.end());
  if (cs.info.rigidbody) {
    Detach(w, c);
  } else {
    if (cs.inBullet) RemoveFromBullet(w, *cs.body);
    cs.inBullet = false;
    if (cs.listIndex >= 0) StaticRemove(w, cs.listIndex);
  }
  cs.world = nullptr;
  // Lets OnDestroy flush exits after an earlier disable; a world being torn down must not be
  // remembered, as it is about to go.
  cs.lastWorld = tearingDown_ ? nullptr : this;
  if (destroying) FlushExits(c);
}

// Only queues the rigid body; until Settle gathers its colliders they stay as they were
// registered.
void PhysicsWorld::RegisterRigidbody(Rigidbody& rb) {
  auto& rs = rb.state();
  if (rs.world) return;
  Impl& w = *impl_;
  rs.world = this;
  ListAdd(w.bodies, &rb, rs.listIndex);
  rs.version = rb.transform().version();
  rs.pending = true;
  w.pendingBodies.push_back(&rb);
}

void PhysicsWorld::SettleAll() {
  while (!impl_->pendingBodies.empty()) Settle(*impl_->pendingBodies.back());
}

void PhysicsWorld::Settle(Rigidbody& rb) {
  auto& rs = rb.state();
  if (!rs.pending || rs.world != this) return;
  Impl& w = *impl_;
  rs.pending = false;
  w.pendingBodies.erase(std::remove(w.pendingBodies.begin(), w.pendingBodies.end(), &rb), w.pendingBodies.end());
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    auto& cs = c->state();
    if (cs.world != this || BodyFor(*c, this) != &rb || cs.info.rigidbody == &rb) continue;
    if (cs.info.rigidbody) Detach(w, *c);
    Attach(w, rb, *c);
  }
  if (!rs.primary) w.needOwnBody.push_back(&rb);
}

void PhysicsWorld::UnregisterRigidbody(Rigidbody& rb) {
  auto& rs = rb.state();
  if (rs.world != this) return;
  Impl& w = *impl_;
  if (rs.pending) {
    rs.pending = false;
    w.pendingBodies.erase(std::remove(w.pendingBodies.begin(), w.pendingBodies.end(), &rb), w.pendingBodies.end());
  }
  // Must precede clearing primary, through which the current body is found; the saved velocity is
  // restored if rb is registered again.
  SaveVelocity(rb);
  std::vector<Collider*> attached = rs.colliders;
  rs.colliders.clear();
  rs.primary = nullptr;
  for (Collider* c : attached) {
    auto& cs = c->state();
    if (!cs.primary && cs.listIndex >= 0) ListRemove(w.followers, cs.listIndex);
    cs.primary = false;
    cs.info.rigidbody = nullptr;
    // A collider whose object is going out with the body (a sold cube
    // deactivated, its body first) only leaves Bullet: made static here, it
    // would be added with all its pairs just for its own OnDisable, a
    // moment later, to take them down again.
    if (!c->gameObject().activeInHierarchy()) {
      if (cs.inBullet) RemoveFromBullet(w, *cs.body);
      cs.inBullet = false;
      UseShape(*c, false);
      continue;
    }
    // Back to a static collider, or to a parent's rigid body.
    if (Rigidbody* other = rb.transform().parent() ? rb.transform().parent()->gameObject().GetComponentInParent<Rigidbody>() : nullptr;
        other && other->state().world == this)
      Attach(w, *other, *c);
    else
      MakeStatic(w, *c);
  }
  if (rs.ownInBullet) {
    RemoveFromBullet(w, *rs.ownBody);
    rs.ownInBullet = false;
  }
  for (Joint* j : w.joints) {
    auto& js = j->state();
    if (js.constraint && (j->GetComponent<Rigidbody>() == &rb || j->connectedBody() == &rb)) {
      w.world.removeConstraint(js.constraint.get());
      js.constraint.reset();
      js.dirty = true;
    }
  }
  // A queue entry must not outlive the registration, as the component may be destroyed next.
  w.needOwnBody.erase(std::remove(w.needOwnBody.begin(), w.needOwnBody.end(), &rb), w.needOwnBody.end());
  ListRemove(w.bodies, rs.listIndex);
  rs.world = nullptr;
}

// Brings the Bullet body in line after a property change. A new kind or a switch between flat and
// solid needs the body taken out and added again, since its pairs' algorithms depend on the shape
// type; otherwise it is configured in place. Pending bodies are skipped, as the current values are
// read once they get a Bullet body.
void PhysicsWorld::RigidbodyChanged(Rigidbody& rb) {
  auto& rs = rb.state();
  if (rs.world != this || rs.pending) return;
  Impl& w = *impl_;
  btRigidBody* body = CurrentBody(rb);
  BodyInfo* info = CurrentInfo(rb);
  if (!body || !info) return;
  Vec3 g = FromBt(w.world.getGravity());
  BodyKind kind = KindOf(rb);
  Collider* primary = rs.primary;
  bool planar = primary && WantsPlanar(rb, *primary);
  if (info->kind != kind || (primary && primary->state().planar != planar)) {
    SaveVelocity(rb);
    RemoveFromBullet(w, *body);
    info->kind = kind;
    if (primary) {
      UseShape(*primary, planar);
      rs.planarPose = false;
      if (primary->state().planar) TakeTilt(rb);
    }
    Configure(*body, *info, &rb, w.dt, g);
    RestoreVelocity(rb, *body);
    AddToBullet(w, *body, *info);
    if (primary) PlaceCollider(w, *primary);
  } else {
    Configure(*body, *info, &rb, w.dt, g);
    // Removes speed along newly frozen axes at once: (3, 2, 1) with y frozen becomes (3, 0, 1).
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    if (kind == BodyKind::Dynamic) {
      body->forceActivationState(rb.sleepThreshold() <= 0.0f ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      body->activate(true);
    }
  }
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  auto& cs = c.state();
  if (cs.world != this) return;
  // The trigger state is fixed in the broadphase group when the body is added, so a flip needs a
  // full re-registration.
  if (cs.info.trigger != c.isTrigger() || !cs.shape) {
    UnregisterCollider(c, false);
    RegisterCollider(c);
    return;
  }
  cs.body->setFriction(c.friction());
  cs.body->setRestitution(c.bounciness());
  cs.shapeScale = Vec3(-1.0f);  // forces a new shape
  PlaceCollider(*impl_, c);
  // A new shape changes the inertia, which Configure recomputes; a dynamic body is woken as well.
  if (cs.primary) RigidbodyChanged(*cs.info.rigidbody);
}

}  // namespace engine
