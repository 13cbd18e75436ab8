// Stock Bullet: default collision configuration, dynamic AABB tree, pair
// cache and world; the head queried with contactTest; cubes turned loose by
// removing the static object and adding a new body.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <deque>
#include <random>
#include <vector>

#include "Scenes.h"

namespace physicsbench {
namespace {

// The world holds each body by raw pointer and the destructor deletes them through it, so wall_,
// loose_ and knocked_ are only lists for picking and counting. Shapes belong to this class, since
// Bullet bodies do not own theirs.
class StockScene final : public Scene {
 public:
  explicit StockScene(int loose) {
    // Bullet's defaults; the engine's world lowers both process-wide globals.
    gDbvtMargin = btScalar(0.05);
    gContactBreakingThreshold = btScalar(0.02);
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.getSolverInfo().m_numIterations = kIterations;
    // The fixed seed gives repeated runs of one build the same wall: each cube is tilted by 0 to
    // 11 whole degrees about each axis.
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> deg(0, 11);
    wall_.reserve(kWallSide * kWallSide);
    for (int y = 0; y < kWallSide; ++y)
      for (int x = 0; x < kWallSide; ++x) {
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(x * kCube, y * kCube, 0));
        btQuaternion q;
        q.setEulerZYX(deg(rng) * SIMD_RADS_PER_DEG, deg(rng) * SIMD_RADS_PER_DEG, deg(rng) * SIMD_RADS_PER_DEG);
        t.setRotation(q);
        wall_.push_back(AddStatic(t));
      }
    btTransform floor;
    floor.setIdentity();
    // A box's origin is its centre, so dropping it by half the thickness puts the top face exactly
    // at kFloorTop.
    floor.setOrigin(btVector3((kBinLeft + kBinRight) / 2, kFloorTop - kFloorThickness / 2, 0));
    AddBox(floor, btVector3((kBinRight - kBinLeft) / 2 + 0.5f, kFloorThickness / 2, 0.5f));
    // Each side is 0.1 off the bin's edge with a half width of 0.1, so the inner faces lie on
    // kBinLeft and kBinRight.
    for (float x : {kBinLeft - 0.1f, kBinRight + 0.1f}) {
      btTransform side;
      side.setIdentity();
      side.setOrigin(btVector3(x, kFloorTop + 10.0f, 0));
      AddBox(side, btVector3(0.1f, 10.0f, 0.5f));
    }
    head_.setCollisionShape(&headShape_);
    // The head is never added to the world. Only contactTest in Step sees it, so it pushes no cube
    // and the destructor's loop does not meet it.
    head_.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    for (int i = 0; i < loose; ++i) {
      float x, y;
      LooseStart(i, x, y);
      btTransform t;
      t.setIdentity();
      t.setOrigin(btVector3(x, y, 0));
      loose_.push_back(AddLoose(t));
    }
  }

  ~StockScene() override {
    // Backwards, because each removal shrinks the array being walked. This runs before the members
    // are destroyed, while the world and the shapes still exist.
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
      btCollisionObject* o = world_.getCollisionObjectArray()[i];
      world_.removeCollisionObject(o);
      delete o;
    }
  }

  void Step() override {
    float x, y;
    HeadAt(step_++, x, y);
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(x, y, 0));
    head_.setWorldTransform(t);
    // With zero substeps Bullet takes one step of exactly the time given, with no leftover time
    // carried over or interpolated.
    world_.stepSimulation(kStep, 0, kStep);
    struct Count final : btCollisionWorld::ContactResultCallback {
      btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        // Counts contact points, not cubes: one cube touching with four points adds four.
        ++n;
        return 0;
      }
      int n = 0;
    } count;
    world_.contactTest(&head_, count);
    contacts_ = count.n;
  }

  void KnockLoose() override {
    btRigidBody* cube = wall_[next_++ % wall_.size()];
    // Copied by value, because the static body is deleted before its replacement is placed at the
    // same pose.
    btTransform t = cube->getWorldTransform();
    world_.removeRigidBody(cube);
    delete cube;
    btRigidBody* body = AddLoose(t);
    // At a mass of 0.1 this adds a velocity of 0.3 sideways and 0.5 downwards.
    body->applyCentralImpulse(btVector3(0.03f, -0.05f, 0));
    // Kept out of loose_, so knocked cubes are neither retired nor included in the cube count.
    knocked_.push_back(body);
  }

  // Takes the oldest loose cube out of the world but keeps it alive for UndoRetire, which puts it
  // at the back, so repeated pairs of calls rotate through the cubes. Needs at least one loose
  // cube, and one undo before the next retire.
  void RetireOne() override {
    retired_ = loose_.front();
    loose_.pop_front();
    world_.removeRigidBody(retired_);
  }
  void UndoRetire() override {
    world_.addRigidBody(retired_);
    loose_.push_back(retired_);
  }

  int LooseBelowFloor() const override {
    int n = 0;
    // Compares with the underside of the floor, so a cube counts only once its centre has passed
    // through the whole slab.
    for (btRigidBody* b : loose_)
      if (b->getWorldTransform().getOrigin().y() < kFloorTop - kFloorThickness) ++n;
    return n;
  }
  int HeadContacts() const override { return contacts_; }
  PileContacts Contacts() const override {
    PileContacts out;
    double depth = 0;
    btDispatcher* d = const_cast<btDiscreteDynamicsWorld&>(world_).getDispatcher();
    for (int i = 0; i < d->getNumManifolds(); ++i) {
      const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
      if (m->getBody0()->isStaticOrKinematicObject() && m->getBody1()->isStaticOrKinematicObject()) continue;
      for (int p = 0; p < m->getNumContacts(); ++p) {
        ++out.points;
        // Bullet's distance is negative when shapes overlap: -0.004 adds 0.004, while a gap of
        // 0.01 adds nothing yet still counts as a point in the mean.
        depth += btMax(btScalar(0), -m->getContactPoint(p).getDistance());
      }
    }
    if (out.points > 0) out.meanDepth = depth / out.points;
    out.cubes = static_cast<int>(loose_.size());
    return out;
  }
  int Pairs() const override {
    // These are overlapping bounding boxes from the broadphase, which need not be touching cubes.
    return const_cast<btDiscreteDynamicsWorld&>(world_).getPairCache()->getNumOverlappingPairs();
  }

 private:
  btRigidBody* AddStatic(const btTransform& t) {
    // Zero mass makes a body static in Bullet. The pose is set before adding, because adding
    // computes the bounding box from it.
    auto* body = new btRigidBody(0, nullptr, &cubeShape_);
    body->setWorldTransform(t);
    world_.addRigidBody(body);
    return body;
  }
  void AddBox(const btTransform& t, const btVector3& half) {
    // The box is held by pointer, so its address stays valid for the body when the vector grows.
    shapes_.push_back(std::make_unique<btBoxShape>(half));
    auto* body = new btRigidBody(0, nullptr, shapes_.back().get());
    body->setWorldTransform(t);
    world_.addRigidBody(body);
  }
  btRigidBody* AddLoose(const btTransform& t) {
    btVector3 inertia;
    cubeShape_.calculateLocalInertia(0.1f, inertia);
    auto* body = new btRigidBody(0.1f, nullptr, &cubeShape_, inertia);
    body->setWorldTransform(t);
    // Movement is limited to x and y and rotation to z, which keeps the cubes in the plane of the
    // bin. Sleeping is disabled too, so a settled pile still costs full solver work.
    body->setLinearFactor(btVector3(1, 1, 0));
    body->setAngularFactor(btVector3(0, 0, 1));
    body->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(body);
    return body;
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  // The world keeps pointers to the four members above, so they must be declared before it and
  // outlive it.
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  btBoxShape cubeShape_{btVector3(kCube / 2, kCube / 2, kCube / 2)};
  btCapsuleShapeZ headShape_{0.5f, 0.5f};
  btCollisionObject head_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<btRigidBody*> wall_;
  std::deque<btRigidBody*> loose_;
  std::vector<btRigidBody*> knocked_;
  btRigidBody* retired_ = nullptr;
  size_t next_ = 0;
  long step_ = 0;
  int contacts_ = 0;
};

}  // namespace

std::unique_ptr<Scene> MakeStockScene(int loose) { return std::make_unique<StockScene>(loose); }

}  // namespace physicsbench
