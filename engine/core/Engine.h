#pragma once
// The runtime: owns every object, runs the frame loop, loads scenes,
// schedules routines and destroys objects at the end of the frame.
//
// One frame (Tick):
//   begin-frame systems (input) -> pending Starts ->
//   fixed steps [Starts, FixedUpdate, physics systems, fixed-step routines] ->
//   pending Starts -> Update -> routines -> LateUpdate -> render systems ->
//   end-of-frame routines -> end-frame systems -> delayed destroys ->
//   destruction -> scene loads.
// Headless runs call Tick with a chosen frame time; the same inputs and seed
// give the same frames.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/WallClock.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

// A template: a function that fills a new root object with components and
// children. Instantiate brings the whole tree alive (Awake, OnEnable) only
// after the function returns, so components may look each other up in Awake.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

using SceneBuilder = std::function<void(Scene&)>;

// Engine-wide services driven by the frame loop (renderer, input, audio,
// physics). Added once; called in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Once, as AddSystem adds it: a system can be used before the first frame.
  virtual void Attached(Engine&) {}
  virtual void BeginFrame(Engine&) {}
  // After every FixedUpdate of a fixed step.
  virtual void FixedStep(Engine&) {}
  virtual void Render(Engine&) {}
  virtual void EndFrame(Engine&) {}
  virtual void SceneLoaded(Engine&, Scene&) {}
  // Before the scene's objects are destroyed.
  virtual void SceneUnloading(Engine&, Scene&) {}
};

class AsyncOperation {
 public:
  // 0..0.9 while loading, held at 0.9 while activation is not allowed, 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }
  // Called once, when the new scene is active.
  std::function<void()> completed;

 private:
  friend class Engine;
  std::string scene_;
  size_t stepsDone_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
};

class Engine {
 public:
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  // The date and time of day every part of the game reads (see WallClock.h).
  WallClock& wallClock() { return wallClock_; }
  const WallClock& wallClock() const { return wallClock_; }
  LayerTable& layers() { return layers_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  const LayerTable& layers() const { return layers_; }

  // ---- scenes
  // Registers a scene under the next build index. `preload` steps run one
  // per frame during a background load (content to read ahead).
  int RegisterScene(std::string name, SceneBuilder build,
                    std::vector<std::function<void()>> preload = {});
  int sceneCountInBuildSettings() const { return static_cast<int>(sceneDefs_.size()); }
  bool HasScene(std::string_view name) const;
  int SceneBuildIndex(std::string_view name) const;
  // Replaces the active scene at the end of this frame; objects marked to
  // survive scene loads stay. An unknown name logs an error and does nothing.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Loads the scene now (boot, tests). Not to be called from a callback.
  void LoadSceneImmediate(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  Scene& activeScene() { return *activeScene_; }
  const Scene& activeScene() const { return *activeScene_; }
  Scene& persistentScene() { return *persistent_; }
  Event<Scene&>& sceneLoaded() { return sceneLoaded_; }

  // ---- objects
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  // Builds a tree with `fn` and brings it alive afterwards, as Instantiate does.
  void BuildTree(const std::function<void()>& fn);
  // At the end of the frame (or after `delay` game seconds). Destroying a
  // transform destroys its object.
  void Destroy(Object* object, float delay = 0.0f);
  void Destroy(Object& object, float delay = 0.0f) { Destroy(&object, delay); }
  // Now, outside callbacks only (tests and tools).
  void DestroyImmediate(Object* object);
  // Moves a root object to the scene that survives scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Active objects only, all loaded scenes, hierarchy order.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    VisitObjects(includeInactive, [&](GameObject& go) {
      for (const auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get());
            t && !c->IsDestroyPending() && (includeInactive || c->enabled())) {
          found = t;
          return false;
        }
      return true;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitObjects(includeInactive, [&](GameObject& go) {
      for (const auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get());
            t && !c->IsDestroyPending() && (includeInactive || c->enabled()))
          out.push_back(t);
      return true;
    });
    return out;
  }
  // Visits objects scene by scene (active, then survivors) in hierarchy
  // order; stop by returning false.
  void VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& fn) const;
  size_t ObjectCount() const { return liveObjects_; }

  // ---- frame loop
  void Tick(float realDeltaSeconds);
  void RunFrames(int frames, float frameSeconds);
  void RunSeconds(float seconds, float fps = 60.0f);
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // OnApplicationQuit to every component, then everything is destroyed.
  void Shutdown();

  // ---- systems
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    ref.Attached(*this);
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // ---- routines (components call these through their own methods)
  RoutineHandle StartRoutine(Component& owner, Routine routine, std::string name = {});
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(Component& owner);
  void StopRoutinesNamed(Component& owner, std::string_view name);
  bool HasRoutineNamed(const Component& owner, std::string_view name) const;
  size_t RoutineCount() const;

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;
  friend struct Wait::Awaiter;

  struct SceneDef {
    std::string name;
    SceneBuilder build;
    std::vector<std::function<void()>> preload;
  };
  struct DelayedDestroy {
    double at;
    std::shared_ptr<LifeBlock> target;
  };
  // Per-frame callback lists: slots are nulled on removal and compacted
  // after each pass, so lists can change while they are walked.
  struct CallList {
    std::vector<Component*> items;
    size_t holes = 0;
    int walking = 0;
  };

  // lifecycle plumbing
  void Register(GameObject& go, Transform* parent);
  void RefreshComponent(Component& c);
  void RefreshHierarchy(GameObject& root);
  void BringAlive(GameObject& go);
  void ListAdd(CallList& list, Component& c, int& slot);
  void ListRemove(CallList& list, int& slot);
  void ListCompact(CallList& list, int Component::*slot);
  void RunList(CallList& list, int Component::*slot, void (Component::*fn)());
  void RunStarts();
  void QueueStart(Component& c);

  // destruction
  void ProcessDestroys();
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void ReleaseObject(GameObject& go);
  void DestroyEverything();

  // scenes
  void ProcessSceneLoads();
  void ReplaceScene(const SceneDef& def);
  const SceneDef* FindDef(std::string_view name) const;

  // routines
  void ResumeRoutines(WaitKind phase);
  void Resume(RoutineState& r);
  void SweepRoutines();

  Time time_;
  Random random_;
  WallClock wallClock_{time_};
  LayerTable layers_;
  Screen screen_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<size_t> freeSlots_;
  size_t liveObjects_ = 0;

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistent_;
  std::vector<SceneDef> sceneDefs_;
  Event<Scene&> sceneLoaded_;
  int pendingLoad_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

  CallList updates_, fixedUpdates_, lateUpdates_;
  std::vector<Ref<Component>> startQueue_;
  int buildDepth_ = 0;
  std::vector<Ref<GameObject>> awaitingAlive_;

  std::vector<std::shared_ptr<LifeBlock>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::unique_ptr<RoutineState>> routines_;
  uint64_t lastRoutineId_ = 0;
  int routineWalk_ = 0;

  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
