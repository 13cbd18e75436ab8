#pragma once
// Per-component physics state, kept out of the public headers so that game
// code does not see Bullet.

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/detail/BulletWorld.h"

namespace engine {
class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

// A static collider watches its transform, so that a step reads only the
// static colliders that moved instead of checking thousands of wall cubes.
struct ColliderState final : Transform::Watcher {
  PhysicsWorld* world = nullptr;  // set while registered
  PhysicsWorld* lastWorld = nullptr;  // owes it exits on destruction
  BodyInfo info;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionShape> planarShape;  // built on first use
  bool planar = false;       // the body uses planarShape
  std::unique_ptr<btRigidBody> body;
  Vec3 shapeScale{0.0f};     // absolute world scale the shape was built for
  uint64_t version = 0;      // transform version last read
  bool inBullet = false;
  bool primary = false;      // the shape of its rigid body
  int listIndex = -1;        // in the world's static or follower list
  // While a static collider watches its transform: the world's list of
  // moved statics, this collider, and its place on that list if queued.
  Transform* watched = nullptr;
  std::vector<Collider*>* moved = nullptr;
  Collider* self = nullptr;
  int movedIndex = -1;

  void TransformChanged(Transform&) override {
    if (movedIndex >= 0 || !moved) return;
    movedIndex = static_cast<int>(moved->size());
    moved->push_back(self);
  }
  void TransformGone(Transform&) override {
    Unqueue();
    watched = nullptr;
    moved = nullptr;
  }
  void Unqueue() {
    if (movedIndex >= 0 && moved) (*moved)[static_cast<size_t>(movedIndex)] = nullptr;
    movedIndex = -1;
  }
};

struct RigidbodyState {
  PhysicsWorld* world = nullptr;
  Collider* primary = nullptr;
  std::vector<Collider*> colliders;  // attached, registration order
  // Used while no collider gives the body its shape.
  BodyInfo ownInfo;
  std::unique_ptr<btCollisionShape> ownShape;
  std::unique_ptr<btRigidBody> ownBody;
  bool ownInBullet = false;
  uint64_t version = 0;  // transform version after the last write-back
  // Registered, but its colliders are attached only when it is first
  // used or stepped, so that the settings made right after AddComponent
  // cost one conversion, not one each.
  bool pending = false;
  bool moveTarget = false;
  Vec3 movePosition{0.0f};
  Quat moveRotation{1, 0, 0, 0};
  int listIndex = -1;
  // A flat body turns about world z only; its object keeps the tilt it had
  // when it was turned loose: object rotation = body rotation * tilt.
  bool planarPose = false;
  btQuaternion tilt = btQuaternion::getIdentity();
  // Kept while not in a world.
  Vec3 velocity{0.0f};
  Vec3 angularVelocity{0.0f};
};

struct JointState {
  PhysicsWorld* world = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  btRigidBody* bodyA = nullptr;
  btRigidBody* bodyB = nullptr;
  bool framesKnown = false;
  btTransform frameA;  // relative to the joint object's pose (unscaled)
  btTransform frameB;  // relative to the connected object's pose, or world
  bool dirty = true;
  int listIndex = -1;
};

}  // namespace engine::physics_detail
