// Joints: built before a step once both bodies are in the world, rebuilt
// from their remembered frames whenever one of the bodies is replaced.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace physics_detail {
// Tracks each joint through a dirty flag between its component state and its Bullet constraint.
// Registering or asking for a rebuild just sets the flag; BuildJoints later creates the
// constraint, and a joint whose ends are not ready stays dirty for the next call. The frames are
// measured on the first build and reused until a rebuild discards them. Constraints use the larger
// of 8 and the world's iteration count: 2 gives 8, 12 gives 12.
int JointIterations(const PhysicsWorld::Impl& w) {
  constexpr int kJointSolverIterations = 8;
  return std::max(kJointSolverIterations, w.world.getSolverInfo().m_numIterations);
}
}  // namespace physics_detail

using physics_detail::JointIterations;
using physics_detail::ToBt;

void PhysicsWorld::RegisterJoint(Joint& j) {
  auto& js = j.state();
  // A joint that already belongs to a world is left alone, so it cannot enter the list twice.
  if (js.world) return;
  js.world = this;
  js.dirty = true;
  impl_->joints.push_back(&j);
}

void PhysicsWorld::UnregisterJoint(Joint& j) {
  auto& js = j.state();
  if (js.world != this) return;
  Impl& w = *impl_;
  // Bullet's world keeps a raw pointer, so the constraint must leave it before reset() frees the
  // object.
  if (js.constraint) w.world.removeConstraint(js.constraint.get());
  js.constraint.reset();
  js.bodyA = js.bodyB = nullptr;
  js.world = nullptr;
  w.joints.erase(std::remove(w.joints.begin(), w.joints.end(), &j), w.joints.end());
}

void PhysicsWorld::JointChanged(Joint& j, bool rebuild) {
  auto& js = j.state();
  if (js.world != this) return;
  if (rebuild) {
    if (js.constraint) impl_->world.removeConstraint(js.constraint.get());
    js.constraint.reset();
    js.bodyA = js.bodyB = nullptr;
    // Makes the next build measure the frames afresh from the poses of that moment.
    js.framesKnown = false;
    js.dirty = true;
  } else if (js.constraint) {
    j.ApplyLimits(*js.constraint);
    // A sleeping body would not react to the new limits until something else woke it.
    if (js.bodyA) js.bodyA->activate(true);
    if (js.bodyB) js.bodyB->activate(true);
  }
}

void PhysicsWorld::BuildJoints() {
  Impl& w = *impl_;
  for (Joint* j : w.joints) {
    auto& js = j->state();
    if (!js.dirty) continue;
    Rigidbody* rb = j->GetComponent<Rigidbody>();
    if (!rb || rb->state().world != this) continue;
    Rigidbody* other = j->connectedBody();
    btRigidBody* a = physics_detail::CurrentBody(*rb);
    // Without a connected body the joint hangs on Bullet's shared fixed body, and frameB is then
    // in world space.
    btRigidBody* b = other ? (other->state().world == this ? physics_detail::CurrentBody(*other) : nullptr)
                           : &btTypedConstraint::getFixedBody();
    if (!a || !b) continue;
    if (!js.framesKnown) {
      const Transform& t = j->transform();
      btTransform objA = physics_detail::RigidPose(t);
      Vec3 x = glm::normalize(j->axis());
      // Removes the part of the secondary axis along x: x (1,0,0) with secondary (1,1,0) leaves
      // (0,1,0).
      Vec3 y = j->secondaryAxis() - x * glm::dot(x, j->secondaryAxis());
      y = glm::length(y) > 1e-6f ? glm::normalize(y) : Vec3(0, 1, 0);
      Vec3 z = glm::cross(x, y);
      // The constructor takes rows, so this order puts the axes in the columns.
      btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
      btTransform frame(objA.getBasis() * basis, ToBt(t.TransformPoint(j->anchor())));
      js.frameA = objA.inverse() * frame;
      btTransform connected = frame;
      if (!j->autoConfigureConnectedAnchor())
        connected.setOrigin(other ? ToBt(other->transform().TransformPoint(j->connectedAnchor()))
                                  : ToBt(j->connectedAnchor()));
      js.frameB = other ? physics_detail::RigidPose(other->transform()).inverse() * connected : connected;
      js.framesKnown = true;
    }
    // Stored frames are relative to the objects' poses; applying the body offset at each build
    // lets them outlive a replaced body.
    btTransform fa = physics_detail::BodyOffset(*rb).inverse() * js.frameA;
    btTransform fb = other ? physics_detail::BodyOffset(*other).inverse() * js.frameB : js.frameB;
    js.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, fa, fb, RO_XYZ);
    // Stiff limits, solved more often than contacts: the game runs the world
    // at two solver iterations for its thousand loose cubes, and a jointed
    // arm solved that coarsely opens at its joints when pulled fast. The
    // extra passes cover only the joints' own rows.
    for (int axis = 0; axis < 6; ++axis) {
      js.constraint->setParam(BT_CONSTRAINT_STOP_ERP, btScalar(0.9), axis);
      js.constraint->setParam(BT_CONSTRAINT_STOP_CFM, btScalar(0), axis);
    }
    js.constraint->setOverrideNumSolverIterations(JointIterations(w));
    j->ApplyLimits(*js.constraint);
    // Bullet's flag disables collision between the linked bodies, hence the negation.
    w.world.addConstraint(js.constraint.get(), !j->enableCollision());
    js.bodyA = a;
    js.bodyB = b;
    js.dirty = false;
  }
}

}  // namespace engine
