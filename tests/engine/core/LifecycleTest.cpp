/*
 * Fixes the order in which the engine calls a component's lifecycle methods, from waking to
 * shutdown. Recorder components write each call as a name and method into a shared journal, which
 * tests clear after setup and compare with the exact sequence expected. Adding a component or
 * changing its active state reports at once, Start and the updates come from Tick, and destruction
 * waits for the end of the tick.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;
using coretest::Without;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  const float dt = 1.0f / 60.0f;
};

TEST_F(LifecycleTest, ActiveObjectGetsAwakeEnableThenStartBeforeFirstUpdate) {
  GameObject& go = engine.CreateGameObject("a");
  go.AddComponent<Recorder>(&j, "a");
  // Both calls happen inside AddComponent because the object is already active; no tick has run
  // yet.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  engine.Tick(dt);
  // Fixed updates follow their own clock, so a frame may have none; they are filtered out to keep
  // the order of the others exact.
  EXPECT_EQ(Without(j, {"FixedUpdate"}), (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  engine.Tick(dt);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.Start"), 1);
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerFixedStepOfGameTime) {
  GameObject& go = engine.CreateGameObject("a");
  go.AddComponent<Recorder>(&j, "a");
  // A frame of 1/60 s is shorter than a fixed step, so over the 60 frames ten fewer fixed updates
  // than updates run.
  engine.RunFrames(60, dt);  // one second: 50 steps of 0.02 s
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.FixedUpdate"), 50);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.Update"), 60);
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilActivatedThroughItsParent) {
  GameObject& parent = engine.CreateGameObject("p");
  parent.SetActive(false);
  // The child is active itself, but its inactive parent keeps it asleep; being awoken depends on
  // the whole chain of parents.
  GameObject& child = engine.CreateGameObject("c", &parent.transform());
  child.AddComponent<Recorder>(&j, "c");
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  engine.Tick(dt);
  EXPECT_TRUE(j.empty());

  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(j.back(), "c.OnDisable");
  engine.Tick(dt);
  // Start had not run before the parent went inactive again, so it must still be held back.
  EXPECT_EQ(j.back(), "c.OnDisable") << "no Start or Update while the parent is inactive";
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesButNotItsSiblings) {
  GameObject& go = engine.CreateGameObject("a");
  auto& a = go.AddComponent<Recorder>(&j, "a");
  go.AddComponent<Recorder>(&j, "b");
  engine.Tick(dt);
  j.clear();
  // Disabling reports at once, before the tick, so OnDisable comes first; the sibling on the same
  // object carries on.
  a.SetEnabled(false);
  engine.Tick(dt);
  EXPECT_EQ(Without(j, {"FixedUpdate"}), (Journal{"a.OnDisable", "b.Update", "b.LateUpdate"}));
  j.clear();
  a.SetEnabled(true);
  EXPECT_EQ(j, (Journal{"a.OnEnable"})) << "Awake and Start are never repeated";
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButStartsOnlyWhenEnabled) {
  GameObject& go = engine.CreateGameObject("a");
  go.SetActive(false);
  // Nothing is awoken on an inactive object, so the component can be disabled before its Awake.
  // Activation then calls Awake but neither OnEnable nor Start.
  auto& a = go.AddComponent<Recorder>(&j, "a");
  a.SetEnabled(false);
  go.SetActive(true);
  EXPECT_EQ(j, (Journal{"a.Awake"}));
  engine.Tick(dt);
  EXPECT_EQ(j, (Journal{"a.Awake"}));
  a.SetEnabled(true);
  engine.Tick(dt);
  EXPECT_EQ(Without(j, {"FixedUpdate"}), (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& go = engine.CreateGameObject("a");
  auto& a = go.AddComponent<Recorder>(&j, "a");
  Ref<GameObject> ref(go);
  Ref<Recorder> comp(a);
  engine.Tick(dt);
  j.clear();
  a.onUpdate = [&] { engine.Destroy(&go); };
  engine.Tick(dt);
  // The object asks for its own destruction in Update and still gets LateUpdate; OnDisable and
  // OnDestroy follow at the end of that frame.
  EXPECT_EQ(Without(j, {"FixedUpdate"}), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAnObjectDuringUpdateStillLetsItFinishTheFrame) {
  // b is destroyed by a during the update pass; deferred destruction means b
  // still gets its Update this frame, and nothing is called twice or skipped.
  GameObject& ga = engine.CreateGameObject("a");
  GameObject& gb = engine.CreateGameObject("b");
  auto& a = ga.AddComponent<Recorder>(&j, "a");
  gb.AddComponent<Recorder>(&j, "b");
  engine.Tick(dt);
  j.clear();
  a.onUpdate = [&] {
    a.onUpdate = nullptr;
    engine.Destroy(&gb);
  };
  engine.Tick(dt);
  EXPECT_EQ(Without(j, {"FixedUpdate", "LateUpdate"}), (Journal{"a.Update", "b.Update", "b.OnDisable", "b.OnDestroy"}));
  j.clear();
  // A further tick shows that b has left the update list and that a is neither skipped nor called
  // twice.
  engine.Tick(dt);
  EXPECT_EQ(Without(j, {"FixedUpdate", "LateUpdate"}), (Journal{"a.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject& ga = engine.CreateGameObject("a");
  auto& a = ga.AddComponent<Recorder>(&j, "a");
  engine.Tick(dt);
  j.clear();
  a.onUpdate = [&] {
    a.onUpdate = nullptr;
    engine.CreateGameObject("n").AddComponent<Recorder>(&j, "n");
  };
  engine.Tick(dt);
  // Awake and OnEnable run inside a's Update, right where the component is added, but n does not
  // join the update pass already under way.
  EXPECT_EQ(Without(j, {"FixedUpdate", "LateUpdate"}), (Journal{"a.Update", "n.Awake", "n.OnEnable"}));
  j.clear();
  engine.Tick(dt);
  // The waiting Start runs before any Update of the frame, so n.Start comes ahead of a.Update
  // although a is older.
  EXPECT_EQ(Without(j, {"FixedUpdate", "LateUpdate"}), (Journal{"n.Start", "a.Update", "n.Update"}));
}

TEST_F(LifecycleTest, DisablingAnotherComponentDuringUpdateSkipsItThisFrame) {
  GameObject& ga = engine.CreateGameObject("a");
  GameObject& gb = engine.CreateGameObject("b");
  auto& a = ga.AddComponent<Recorder>(&j, "a");
  auto& b = gb.AddComponent<Recorder>(&j, "b");
  engine.Tick(dt);
  j.clear();
  // Works only because a updates before b, which was created later. Unlike destruction, disabling
  // takes effect at once and b loses its Update in this same pass.
  a.onUpdate = [&] { b.SetEnabled(false); };
  engine.Tick(dt);
  EXPECT_EQ(Without(j, {"FixedUpdate", "LateUpdate"}), (Journal{"a.Update", "b.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndDisablesAllBeforeDestroyingAny) {
  GameObject& p = engine.CreateGameObject("p");
  GameObject& c = engine.CreateGameObject("c", &p.transform());
  p.AddComponent<Recorder>(&j, "p");
  c.AddComponent<Recorder>(&j, "c");
  Ref<GameObject> child(c);
  j.clear();
  engine.Destroy(&p);
  engine.Tick(dt);
  // Start is filtered as well, because neither object had been ticked before its destruction.
  EXPECT_EQ(Without(j, {"FixedUpdate", "Update", "Start"}),
            (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  // Only the parent was destroyed by name; the child's reference empties with it.
  EXPECT_FALSE(child);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
  GameObject& go = engine.CreateGameObject("a");
  Ref<GameObject> ref(go);
  engine.Destroy(&go, 0.5f);
  // The delay of 0.5 s is 30 frames: the object is still there after 29 and gone after 31, which
  // keeps rounding on the exact frame out of the result.
  engine.RunFrames(29, dt);
  EXPECT_TRUE(ref);
  engine.RunFrames(2, dt);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  GameObject& go = engine.CreateGameObject("a");
  auto& a = go.AddComponent<Recorder>(&j, "a");
  go.AddComponent<Recorder>(&j, "b");
  // Destroying a component, like an object, waits for the end of the tick; the object and the
  // other recorder remain.
  engine.Destroy(&a);
  engine.Tick(dt);
  EXPECT_EQ(go.GetComponents<Recorder>().size(), 1u);
  EXPECT_NE(std::find(j.begin(), j.end(), "a.OnDestroy"), j.end());
}

// Looks for a sibling that the template adds after it, which shows whether Awake waited for the
// whole template.
struct Builder : Component {
  // Awake writes through this pointer, so it must be set first. Setting it after AddComponent
  // works only inside a template, where Awake is held back.
  Journal* j = nullptr;
  void Awake() override {
    // Siblings added after this one in the same template are already there.
    j->push_back(GetComponent<Recorder>() ? "sibling found" : "sibling missing");
  }
};

TEST_F(LifecycleTest, TemplatesBringTheWholeTreeAliveAfterBuilding) {
  Prefab prefab{"thing", [&](GameObject& root) {
                  root.AddComponent<Builder>().j = &j;
                  root.AddComponent<Recorder>(&j, "r");
                  GameObject& kid = root.engine().CreateGameObject("kid", &root.transform());
                  kid.AddComponent<Recorder>(&j, "k");
                  EXPECT_TRUE(j.empty()) << "nothing is awoken while the template builds";
                }};
  GameObject& go = engine.Instantiate(prefab, Vec3(1, 2, 3), Rotation::Identity());
  // Components wake in the order they were added, root before child, and each gets Awake and
  // OnEnable before the next one wakes.
  EXPECT_EQ(j, (Journal{"sibling found", "r.Awake", "r.OnEnable", "k.Awake", "k.OnEnable"}));
  EXPECT_EQ(go.name(), "thing");
  // The position given to Instantiate lands on the root of the tree.
  EXPECT_EQ(go.transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(go.transform().Find("kid")->gameObject().name(), "kid");
}

TEST_F(LifecycleTest, FindsByTypeNameAndTag) {
  GameObject& a = engine.CreateGameObject("a");
  GameObject& b = engine.CreateGameObject("b", &a.transform());
  b.SetTag("Finish");
  auto& rb = b.AddComponent<Recorder>(&j, "b");
  EXPECT_EQ(engine.Find("b"), &b);
  EXPECT_EQ(engine.FindWithTag("Finish"), &b);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &rb);
  EXPECT_EQ(a.GetComponentInChildren<Recorder>(), &rb);
  // The search upward begins at the object itself, so b finds its own transform and not its
  // parent's.
  EXPECT_EQ(b.GetComponentInParent<Transform>(), &b.transform());
  // Only the parent is switched off, yet b disappears from the searches too, because they look at
  // activity in the hierarchy. Passing true brings inactive objects back in.
  a.SetActive(false);
  EXPECT_EQ(engine.Find("b"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), &rb);
  EXPECT_EQ(a.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(a.GetComponentInChildren<Recorder>(true), &rb);
}

TEST_F(LifecycleTest, ShutdownTellsEveryComponentTheApplicationQuits) {
  engine.CreateGameObject("a").AddComponent<Recorder>(&j, "a");
  engine.Tick(dt);
  j.clear();
  // Shutdown destroys without waiting for a tick, and the quit call comes while the component is
  // still enabled.
  engine.Shutdown();
  EXPECT_EQ(j, (Journal{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
}

}  // namespace
