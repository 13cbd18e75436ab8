// The same scene built from engine objects and components, the way the
// game builds it: cubes are static BoxColliders, a loose cube is the same
// object with a Rigidbody added, a sold cube is deactivated.

#include <deque>
#include <vector>

#include "Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physicsbench {
namespace {

using namespace engine;

// What the digging head keeps: the cubes it touches.
class Toucher final : public Component {
 public:
  void OnTriggerEnter(Collider& c) override { touching.push_back(&c); }
  void OnTriggerExit(Collider& c) override {
    // Order in the list doesn't matter, so the last entry fills the gap instead of the tail being
    // shifted. The loop must stop there, because pop_back invalidates the iterators it runs on.
    for (auto& t : touching)
      if (t == &c) {
        t = touching.back();
        touching.pop_back();
        break;
      }
  }
  std::vector<Collider*> touching;
};

// Turns a cube that already has its collider into a body that moves in the plane: x, y and
// rotation about z stay free. With awake set, the sleep threshold of zero keeps a resting pile
// simulated, so its steps go on costing their full price.
void MakeLoose(GameObject& cube, bool awake) {
  auto& rb = cube.AddComponent<Rigidbody>();
  rb.SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
  rb.SetMass(0.1f);
  if (awake) rb.SetSleepThreshold(0.0f);
}

class EngineScene final : public Scene {
 public:
  explicit EngineScene(int loose) : physics_(engine_.AddSystem<PhysicsSystem>()) {
    physics_.SetSolverIterations(kIterations);
    Random& random = engine_.random();
    GameObject& wall = engine_.CreateGameObject("wall");
    for (int y = 0; y < kWallSide; ++y)
      for (int x = 0; x < kWallSide; ++x) {
        GameObject& c = engine_.CreateGameObject("cube", &wall.transform());
        c.transform().SetLocalPosition(Vec3(x * kCube, y * kCube, 0));
        c.transform().SetLocalEulerAngles(Vec3(random.Range(0, 12), random.Range(0, 12), random.Range(0, 12)));
        c.AddComponent<BoxCollider>(Vec3(kCube));
        // Stored row by row from the bottom, the order in which KnockLoose takes them.
        wall_.push_back(&c);
      }
    GameObject& floor = engine_.CreateGameObject("floor");
    // The centre lies half a thickness down, at y = -1.1, so the top face is at kFloorTop.
    floor.transform().SetPosition(Vec3((kBinLeft + kBinRight) / 2, kFloorTop - kFloorThickness / 2, 0));
    floor.AddComponent<BoxCollider>(Vec3(kBinRight - kBinLeft + 1.0f, kFloorThickness, 1.0f));
    // Each side is 0.2 wide and centred 0.1 outside the bin, so its inner face falls exactly on
    // kBinLeft or kBinRight.
    for (float x : {kBinLeft - 0.1f, kBinRight + 0.1f}) {
      GameObject& side = engine_.CreateGameObject("side");
      side.transform().SetPosition(Vec3(x, kFloorTop + 10.0f, 0));
      side.AddComponent<BoxCollider>(Vec3(0.2f, 20.0f, 1.0f));
    }
    GameObject& head = engine_.CreateGameObject("head");
    head.AddComponent<CapsuleCollider>(0.5f, 1.5f, CapsuleAxis::Z).SetIsTrigger(true);
    head_ = &head.AddComponent<Rigidbody>();
    head_->SetIsKinematic(true);
    toucher_ = &head.AddComponent<Toucher>();
    for (int i = 0; i < loose; ++i) {
      float x, y;
      LooseStart(i, x, y);
      GameObject& c = engine_.CreateGameObject("loose");
      c.transform().SetPosition(Vec3(x, y, 0));
      c.AddComponent<BoxCollider>(Vec3(kCube));
      MakeLoose(c, true);
      loose_.push_back(&c);
    }
    world_ = &engine_.activeScene().Service<PhysicsWorld>();
  }

  void Step() override {
    float x, y;
    HeadAt(step_++, x, y);
    head_->MovePosition(Vec3(x, y, 0));
    // Steps the physics world directly, not through an engine tick, so the rest of the frame stays
    // out of the timing.
    world_->Step(kStep);
  }

  void KnockLoose() override {
    GameObject& cube = *wall_[next_++ % wall_.size()];
    MakeLoose(cube, false);
    // At 0.1 kg this impulse changes the velocity by 0.3 m/s to the right and 0.5 m/s down.
    cube.GetComponent<Rigidbody>()->AddForce(Vec3(0.03f, -0.05f, 0), ForceMode::Impulse);
  }

  // Needs a non-empty pile, and an UndoRetire before the next call, since retired_ holds a single
  // cube.
  void RetireOne() override {
    retired_ = loose_.front();
    loose_.pop_front();
    retired_->SetActive(false);
  }
  void UndoRetire() override {
    retired_->SetActive(true);
    // Going to the back makes it the newest, so repeated calls work through the whole pile rather
    // than one cube.
    loose_.push_back(retired_);
  }

  int LooseBelowFloor() const override {
    // A cube counts once its centre is under the floor's lower face, y = -1.2. Cubes knocked out
    // of the wall are not in loose_ and are not counted.
    int n = 0;
    for (GameObject* c : loose_)
      if (c->transform().position().y < kFloorTop - kFloorThickness) ++n;
    return n;
  }
  int HeadContacts() const override { return static_cast<int>(toucher_->touching.size()); }
  int Pairs() const override { return static_cast<int>(world_->pairCount()); }
  PileContacts Contacts() const override {
    const PhysicsWorld::ContactDepth d = world_->contactDepth();
    return {d.points, static_cast<int>(loose_.size()), d.meanDepth};
  }

 private:
  // Must stay declared before physics_, whose initialiser calls AddSystem on it.
  Engine engine_;
  PhysicsSystem& physics_;
  PhysicsWorld* world_ = nullptr;
  Rigidbody* head_ = nullptr;
  Toucher* toucher_ = nullptr;
  std::vector<GameObject*> wall_;
  std::deque<GameObject*> loose_;
  GameObject* retired_ = nullptr;
  size_t next_ = 0;
  long step_ = 0;
};

}  // namespace

std::unique_ptr<Scene> MakeEngineScene(int loose) { return std::make_unique<EngineScene>(loose); }

}  // namespace physicsbench
