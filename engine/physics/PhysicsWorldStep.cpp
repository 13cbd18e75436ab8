// The fixed step: transforms in, Bullet, poses out. Triggers follow in
// PhysicsWorldTriggers.cpp.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using namespace physics_detail;

void PhysicsWorld::EnsureOwnBodies() {
  Impl& w = *impl_;
  std::vector<Rigidbody*> list;
  list.swap(w.needOwnBody);
  for (Rigidbody* rb : list)
    if (rb->state().world == this) MakeOwnBody(w, *rb);
}

void PhysicsWorld::SyncTransforms() {
  Impl& w = *impl_;
  // Static colliders: the ones whose transforms reported a move, and every
  // one sharing its transform with another (rare) by its version.
  for (size_t i = 0; i < w.movedStatics.size(); ++i) {
    Collider* c = w.movedStatics[i];
    if (!c) continue;
    auto& cs = c->state();
    cs.movedIndex = -1;
    if (cs.listIndex < 0) continue;
    auto& slot = w.statics[static_cast<size_t>(cs.listIndex)];
    if (slot.transform->version() == slot.version) continue;
    Place(w, *c);
    slot.version = cs.version;
  }
  w.movedStatics.clear();
  if (w.unwatchedStatics > 0)
    for (auto& slot : w.statics) {
      if (slot.watched || slot.transform->version() == slot.version) continue;
      Place(w, *slot.collider);
      slot.version = slot.collider->state().version;
    }
  for (Collider* c : w.followers) {
    auto& cs = c->state();
    if (c->transform().version() != cs.version) Place(w, *c);
  }
  for (Rigidbody* rb : w.bodies) {
    auto& rs = rb->state();
    const Transform& t = rb->transform();
    bool moved = t.version() != rs.version;
    if (!moved && !rs.moveTarget) continue;
    btRigidBody* body = CurrentBody(*rb);
    if (!body) continue;
    btTransform pose = rs.moveTarget ? btTransform(ToBt(rs.moveRotation), ToBt(rs.movePosition)) : RigidPose(t);
    if (rs.planarPose && moved) Retilt(*rb);
    btTransform bodyPose = pose * BodyOffset(*rb);
    body->setWorldTransform(bodyPose);
    if (!rb->isKinematic()) {
      body->setInterpolationWorldTransform(bodyPose);
      body->activate(true);
      if (rs.moveTarget) {
        Transform& mt = rb->transform();
        mt.SetPositionAndRotation(rs.movePosition, rs.moveRotation);
        rs.moveTarget = false;
      }
    } else {
      w.world.Wake(body);
      if (rs.moveTarget) w.kinematicMoves.push_back(rb);
    }
    w.world.Refit(body);
    rs.version = t.version();
  }
}

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  if (tearingDown_) return;
  ++steps_;
  SettleAll();
  if (dt != w.dt) {
    w.dt = dt;
    for (Rigidbody* rb : w.bodies) RigidbodyChanged(*rb);
  }
  EnsureOwnBodies();
  SyncTransforms();
  BuildJoints();
  w.world.stepSimulation(dt, 0, dt);
  HoldAboveStatics();
  WriteBack();
  UpdateTriggers();
}

// A tall pile solved with two iterations sags into what carries it, and a
// cube pressed deeper than half the floor's thickness would be pushed out
// underneath. Dynamic bodies sunk into a static collider beyond a small
// tolerance are therefore lifted back out along the contact normal, and
// lose the speed they had into it.
void PhysicsWorld::HoldAboveStatics() {
  Impl& w = *impl_;
  constexpr btScalar kTolerance = btScalar(0.01);
  int n = w.dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    bool aStatic = a->isStaticObject(), bStatic = b->isStaticObject();
    if (aStatic == bStatic) continue;
    btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(aStatic ? b : a));
    if (!body || body->isKinematicObject() || !body->hasContactResponse()) continue;
    btScalar deepest = 0;
    btVector3 normal(0, 0, 0);
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() < deepest) {
        deepest = pt.getDistance();
        normal = pt.m_normalWorldOnB;  // points from b towards a
      }
    }
    if (deepest >= -kTolerance) continue;
    btVector3 out = aStatic ? -normal : normal;  // towards the dynamic body
    btVector3 lift = out * (-deepest - kTolerance) * body->getLinearFactor();
    btTransform t = body->getWorldTransform();
    t.setOrigin(t.getOrigin() + lift);
    body->setWorldTransform(t);
    // Bullet integrates the velocity as it stands (the linear factor only
    // filters impulses), so the correction must respect frozen axes itself
    // or a planar body would start to drift off its plane.
    btScalar into = body->getLinearVelocity().dot(out);
    if (into < 0) body->setLinearVelocity(body->getLinearVelocity() - out * into * body->getLinearFactor());
  }
}

namespace {

// The world-to-local conversion of the parent last written under. Loose
// cubes all hang under the wall's cube parent, so one inverse serves the
// whole pile instead of one per body; a parent that moves in between (a
// body under a body) is seen by its version.
struct ParentFrame {
  const Transform* parent = nullptr;
  uint64_t version = 0;
  Mat4 inverse{1.0f};
  Quat inverseRotation{1, 0, 0, 0};

  void Set(Transform& t, const Vec3& p, const Quat& q) {
    const Transform* parent = t.parent();
    if (!parent) {
      t.SetPositionAndRotation(p, q);
      return;
    }
    if (parent != this->parent || parent->version() != version) {
      this->parent = parent;
      version = parent->version();
      inverse = glm::inverse(parent->localToWorldMatrix());
      inverseRotation = glm::inverse(parent->rotation());
    }
    // The same sums as Transform::SetPositionAndRotation.
    t.SetLocalPositionAndRotation(Vec3(inverse * Vec4(p, 1.0f)), inverseRotation * q);
  }
};

// After a body's object was moved to the body: its colliders follow, and
// none of it reads as moved by the game next step.
void Settled(PhysicsWorld::Impl& w, RigidbodyState& rs, const Transform& t) {
  rs.version = t.version();
  // The body's own collider (the primary is always among its colliders) is
  // placed through the body; a loose cube has no other.
  if (rs.primary && rs.colliders.size() == 1) return;
  for (Collider* c : rs.colliders)
    if (!c->state().primary) Place(w, *c);
    else c->state().version = c->transform().version();
}

}  // namespace

void PhysicsWorld::WriteBack() {
  Impl& w = *impl_;
  // A kinematic body is where it was sent; its object follows.
  for (Rigidbody* rb : w.kinematicMoves) {
    auto& rs = rb->state();
    if (rs.world != this || !rs.moveTarget || !rb->isKinematic()) continue;
    rb->transform().SetPositionAndRotation(rs.movePosition, rs.moveRotation);
    rs.moveTarget = false;
    Settled(w, rs, rb->transform());
  }
  w.kinematicMoves.clear();
  ParentFrame frame;
  const auto& dynamics = w.world.Dynamics();
  const size_t n = dynamics.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + DynamicsWorld::kAhead < n) {
      const DynamicSlot& next = dynamics[i + DynamicsWorld::kAhead];
      PrefetchObject(next.body);
      __builtin_prefetch(next.transform);
      __builtin_prefetch(next.state);
      __builtin_prefetch(next.primary);
    }
    const DynamicSlot& d = dynamics[i];
    btRigidBody* body = d.body;
    if (!body->isActive()) continue;
    auto& rs = *d.state;
    // The inverse of BodyOffset, by parts: the object turns as the body
    // does, then by its tilt; its origin sits back from the body's by the
    // collider's centre offset, which loose cubes do not have.
    const btTransform& pose = body->getWorldTransform();
    btQuaternion q = pose.getRotation();
    if (rs.planarPose) q *= rs.tilt;
    btVector3 origin = pose.getOrigin();
    if (d.primary && d.primary->center() != Vec3(0.0f)) origin -= quatRotate(q, ScaledCenter(*d.primary));
    frame.Set(*d.transform, FromBt(origin), FromBt(q));
    Settled(w, rs, *d.transform);
  }
}

}  // namespace engine
