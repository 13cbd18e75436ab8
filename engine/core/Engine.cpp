/*
 * Runs the frame loop and manages the objects, scenes and coroutines it works on. Tick sets the
 * order of a frame and leaves queued destruction and scene changes to its end. RefreshComponent
 * turns changes of activation into Awake, OnEnable and OnDisable, and keeps the per-frame call
 * lists in step. Callbacks may create, disable or destroy things while a list is being walked, so
 * walks go by index, queues are swapped out before use, and removed entries are only marked until
 * no walk is under way.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Engine::Engine(uint64_t seed) : random_(seed) {
  // Objects can be created before any scene is loaded. The index -1 is also what SceneBuildIndex
  // gives for an unregistered name.
  activeScene_ = std::make_unique<Scene>(*this, "Untitled", -1);
  activeScene_->loaded_ = true;
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  persistent_->loaded_ = true;
}

Engine::~Engine() {
  // Objects go first, while the scenes and systems that their OnDisable and OnDestroy may use
  // still exist.
  DestroyEverything();
  activeScene_.reset();
  persistent_.reset();
  systems_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
  // A child joins its parent's scene, which may be the persistent one.
  Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
  auto go = std::make_unique<GameObject>(*this, scene, std::move(name));
  GameObject& ref = *go;
  // An object keeps its slot for life, so freed slots are refilled rather than closed up;
  // ReleaseObject relies on slot_ to find the owner pointer.
  if (freeSlots_.empty()) {
    ref.slot_ = objects_.size();
    objects_.push_back(std::move(go));
  } else {
    ref.slot_ = freeSlots_.back();
    freeSlots_.pop_back();
    objects_[ref.slot_] = std::move(go);
  }
  ++liveObjects_;
  Register(ref, parent);
  return ref;
}

void Engine::Register(GameObject& go, Transform* parent) {
  Transform* t = go.transform_;
  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
  } else {
    go.scene_->roots_.push_back(t);
  }
  // The parent's flag already accounts for its own ancestors, so one level is enough to check.
  go.activeInHierarchy_ = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // During a build, awaitingAwake_ makes RefreshComponent hold back, so that Awake first runs when
  // the whole tree is in place.
  if (buildDepth_ > 0) {
    go.awaitingAwake_ = true;
    awaitingAlive_.emplace_back(&go);
  }
}

void Engine::BuildTree(const std::function<void()>& fn) {
  ++buildDepth_;
  fn();
  // Only the outermost build brings objects alive; nested ones leave theirs in the queue.
  if (--buildDepth_ > 0) return;
  // Bring the new objects alive in creation order (parents before children).
  while (!awaitingAlive_.empty()) {
    std::vector<Ref<GameObject>> batch;
    // The queue is emptied before the walk because an Awake may build more objects and append to
    // it. Refs are held, not pointers, since an Awake may also destroy an object later in the
    // batch.
    batch.swap(awaitingAlive_);
    for (auto& r : batch)
      if (GameObject* go = r.Get()) BringAlive(*go);
  }
}

GameObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
  GameObject* root = nullptr;
  BuildTree([&] {
    root = &CreateGameObject(prefab.name, parent);
    if (prefab.build) prefab.build(*root);
  });
  // On return Awake has run on an active object, unless this call was itself inside a build; then
  // it is still waiting.
  return *root;
}

GameObject& Engine::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  GameObject* root = nullptr;
  BuildTree([&] {
    root = &CreateGameObject(prefab.name, parent);
    // Placed before the build function and before any Awake, so both see the object where it
    // belongs.
    root->transform().SetPositionAndRotation(position, rotation);
    if (prefab.build) prefab.build(*root);
  });
  return *root;
}

void Engine::BringAlive(GameObject& go) {
  go.awaitingAwake_ = false;
  // Components may be added by Awake; walk by index.
  for (size_t i = 0; i < go.components_.size(); ++i) RefreshComponent(*go.components_[i]);
}

// Brings one component in line with its flags, and does nothing if it already is. A new component
// on an active object gets Awake, a place in the lists, a queued Start and then OnEnable; if it is
// disabled it gets Awake alone.
void Engine::RefreshComponent(Component& c) {
  if (&c == c.go_->transform_) return;
  GameObject& go = *c.go_;
  if (go.awaitingAwake_ || shutDown_) return;
  if (go.activeInHierarchy_ && !c.awoken_) {
    // Set before the call, so that an Awake which leads back here does not run twice.
    c.awoken_ = true;
    c.Awake();
  }
  // Worked out after Awake, which may have disabled the component or deactivated its object.
  bool want = go.activeInHierarchy_ && c.enabled_ && c.awoken_;
  if (want && !c.enabledCalled_) {
    // The flag, the lists and the queued Start are all settled before OnEnable. If OnEnable
    // disables the component, the nested call finds a consistent state to undo.
    c.enabledCalled_ = true;
    if (c.callbacks_ & Component::kUpdate) ListAdd(updates_, c, c.updateSlot_);
    if (c.callbacks_ & Component::kFixedUpdate) ListAdd(fixedUpdates_, c, c.fixedSlot_);
    if (c.callbacks_ & Component::kLateUpdate) ListAdd(lateUpdates_, c, c.lateSlot_);
    if (!c.started_) QueueStart(c);
    c.OnEnable();
  } else if (!want && c.enabledCalled_) {
    c.enabledCalled_ = false;
    ListRemove(updates_, c.updateSlot_);
    ListRemove(fixedUpdates_, c.fixedSlot_);
    ListRemove(lateUpdates_, c.lateSlot_);
    c.OnDisable();
  }
}

void Engine::RefreshHierarchy(GameObject& root) {
  // Flags are updated for the whole subtree before any callback runs, so callbacks see the
  // hierarchy in its final state.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    Transform* parent = go->transform_->parent_;
    bool now = go->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == go->activeInHierarchy_) continue;  // nothing below changes either
    go->activeInHierarchy_ = now;
    changed.push_back(go);
    auto& kids = go->transform_->children_;
    // Pushed in reverse so that children are popped in their own order, after their parent.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* go : changed) {
    // Deactivating an object stops its coroutines; disabling just a component does not, since
    // RefreshComponent leaves them alone.
    if (!go->activeInHierarchy_)
      for (auto& c : go->components_) StopRoutines(*c);
    for (size_t i = 0; i < go->components_.size(); ++i) RefreshComponent(*go->components_[i]);
  }
}

void Engine::QueueStart(Component& c) {
  // Types without a Start count as started at once, because RunList skips components that are not.
  if (!(c.callbacks_ & Component::kStart)) {
    c.started_ = true;
    return;
  }
  // Keeps a component that is disabled and enabled again before its Start from being queued twice.
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.emplace_back(&c);
}

void Engine::RunStarts() {
  // Repeats until nothing is left, so components enabled by a Start get their own Start in the
  // same call.
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue_);
    for (auto& r : batch) {
      Component* c = r.Get();
      if (!c) continue;
      // Cleared before the check below, so that enabling the component later can queue it again.
      c->startQueued_ = false;
      // Disabled before its turn: Start waits until the component is enabled again.
      if (c->started_ || !c->enabledCalled_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::ListAdd(CallList& list, Component& c, int& slot) {
  slot = static_cast<int>(list.items.size());
  list.items.push_back(&c);
}

void Engine::ListRemove(CallList& list, int& slot) {
  if (slot < 0) return;
  // Leaving a null instead of erasing keeps the indices right for a walk in progress and for the
  // other components' slots.
  list.items[static_cast<size_t>(slot)] = nullptr;
  ++list.holes;
  slot = -1;
}

void Engine::ListCompact(CallList& list, int Component::*slot) {
  // Entries may move only when no walk is under way. Then [A, null, C] becomes [A, C], and C's
  // slot changes from 2 to 1.
  if (list.walking > 0 || list.holes == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    c->*slot = static_cast<int>(out);
    list.items[out++] = c;
  }
  list.items.resize(out);
  list.holes = 0;
}

void Engine::RunList(CallList& list, int Component::*slot, void (Component::*fn)()) {
  ++list.walking;
  // The count is taken once, so components added during the walk wait for the next one. Indexing
  // also survives the vector growing.
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    // Start always comes first, even for a component enabled late in a frame.
    if (!c->started_) continue;
    (c->*fn)();
  }
  --list.walking;
  ListCompact(list, slot);
}

// ------------------------------------------------------------ destruction

void Engine::Destroy(Object* object, float delay) {
  if (!object) return;
  // A Transform stands for its whole object, since an object cannot do without one.
  if (auto* t = dynamic_cast<Transform*>(object)) object = &t->gameObject();
  if (delay > 0.0f) {
    // The life block is kept rather than the pointer, because the target may be destroyed some
    // other way before its time. The delay runs on scaled game time, so a time scale of 0 holds
    // it.
    delayedDestroys_.push_back({time_.time_ + delay, object->Life()});
    return;
  }
  // Asking again for something already queued has no effect.
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.push_back(object->Life());
}

// Runs OnDisable and OnDestroy and frees the target before returning, so the caller must not touch
// it afterwards. If it was also queued, ProcessDestroys later finds its life block empty and skips
// it.
void Engine::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* t = dynamic_cast<Transform*>(object)) object = &t->gameObject();
  object->destroyPending_ = true;
  if (auto* go = dynamic_cast<GameObject*>(object)) DestroyObjectNow(*go);
  else DestroyComponentNow(*static_cast<Component*>(object));
}

void Engine::ProcessDestroys() {
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> due;
    // Targets not yet due stay in front. A delay of 2 s asked for at time 10 is due from time 12
    // on, and targets due together keep the order of their requests.
    auto it = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                    [&](const DelayedDestroy& d) { return d.at > time_.time_; });
    due.assign(it, delayedDestroys_.end());
    delayedDestroys_.erase(it, delayedDestroys_.end());
    for (auto& d : due)
      if (d.target->object) Destroy(d.target->object);
  }
  // An OnDestroy may queue further objects; they go in the same call, not a frame later.
  while (!destroyQueue_.empty()) {
    std::vector<std::shared_ptr<LifeBlock>> batch;
    batch.swap(destroyQueue_);
    for (auto& life : batch) {
      Object* o = life->object;
      // Already gone, for example as the child of an object destroyed earlier in this batch.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(*go);
      else DestroyComponentNow(*static_cast<Component*>(o));
    }
  }
}

void Engine::DestroyObjectNow(GameObject& root) {
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    tree.push_back(go);
    // Hides the object from VisitObjects and turns later Destroy calls on it into no-ops.
    go->destroyPending_ = true;
    auto& kids = go->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // First every OnDisable, then every OnDestroy, so no component sees a
  // half-destroyed neighbour while it is still enabled.
  for (GameObject* go : tree) {
    // With this off, StartRoutine refuses the object's components and RefreshComponent will not
    // enable them again while it is being torn down.
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      StopRoutines(c);
      if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        ListRemove(updates_, c.updateSlot_);
        ListRemove(fixedUpdates_, c.fixedSlot_);
        ListRemove(lateUpdates_, c.lateSlot_);
        c.OnDisable();
      }
    }
  }
  for (GameObject* go : tree)
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      // Components that never had Awake get no OnDestroy either.
      if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
      }
    }
  // Only the root has to be unlinked from what stays behind; its descendants are released along
  // with it.
  Transform* t = root.transform_;
  auto& list = t->parent_ ? t->parent_->children_ : root.scene_->roots_;
  list.erase(std::remove(list.begin(), list.end(), t), list.end());
  t->parent_ = nullptr;
  // The list has parents before children, so going backwards releases children first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) ReleaseObject(**it);
}

void Engine::DestroyComponentNow(Component& c) {
  GameObject& go = *c.go_;
  if (&c == go.transform_) {
    DestroyObjectNow(go);
    return;
  }
  StopRoutines(c);
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    ListRemove(updates_, c.updateSlot_);
    ListRemove(fixedUpdates_, c.fixedSlot_);
    ListRemove(lateUpdates_, c.lateSlot_);
    c.OnDisable();
  }
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
  c.MarkDead();
  auto& comps = go.components_;
  // Looked up only now, because OnDisable and OnDestroy may have changed the component list.
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != comps.end()) comps.erase(it);
}

void Engine::ReleaseObject(GameObject& go) {
  // Marked dead while the memory is still valid, before the reset below frees the object and its
  // components together.
  for (auto& c : go.components_) c->MarkDead();
  go.MarkDead();
  go.transform_->children_.clear();
  // Copied because go no longer exists after the reset.
  size_t slot = go.slot_;
  objects_[slot].reset();
  freeSlots_.push_back(slot);
  --liveObjects_;
}

void Engine::DestroyEverything() {
  // An OnDestroy may create new objects, so the sweep is repeated until none are live. The limit
  // of four passes stops objects that keep recreating each other from looping for ever.
  for (int pass = 0; pass < 4; ++pass) {
    for (Scene* s : {activeScene_.get(), persistent_.get()}) {
      if (!s) continue;
      std::vector<Transform*> roots = s->roots_;
      for (Transform* t : roots) Destroy(&t->gameObject());
    }
    ProcessDestroys();
    if (liveObjects_ == 0) break;
  }
  delayedDestroys_.clear();
  routines_.clear();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform_->root().gameObject();
  if (&root != &object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root instead.");
  if (root.scene_ == persistent_.get()) return;
  auto& from = root.scene_->roots_;
  // Moving the root to the persistent scene is what saves it: ReplaceScene destroys only the roots
  // of the active scene. The loop below then points each descendant at its new scene.
  from.erase(std::remove(from.begin(), from.end(), root.transform_), from.end());
  persistent_->roots_.push_back(root.transform_);
  std::vector<Transform*> stack{root.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = persistent_.get();
    t->gameObject().survivesSceneLoad_ = true;
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

// ------------------------------------------------------------------ finds

void Engine::VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& fn) const {
  // Walks depth first in hierarchy order, active scene before persistent one, until fn returns
  // false.
  for (const Scene* s : {activeScene_.get(), persistent_.get()}) {
    std::vector<Transform*> stack(s->roots_.rbegin(), s->roots_.rend());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject& go = t->gameObject();
      // This skips the whole branch, since nothing below an inactive object can be active.
      if (!includeInactive && !go.activeInHierarchy_) continue;
      // Objects waiting to be destroyed are no longer found, though they live until the queue is
      // processed.
      if (!go.destroyPending_ && !fn(go)) return;
      for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
  }
}

GameObject* Engine::Find(std::string_view name) const {
  GameObject* found = nullptr;
  VisitObjects(false, [&](GameObject& go) {
    if (go.name() != name) return true;
    found = &go;
    return false;
  });
  return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  VisitObjects(false, [&](GameObject& go) {
    if (go.tag() != tag) return true;
    found = &go;
    return false;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  VisitObjects(false, [&](GameObject& go) {
    if (go.tag() == tag) out.push_back(&go);
    return true;
  });
  return out;
}

// ----------------------------------------------------------------- scenes

int Engine::RegisterScene(std::string name, SceneBuilder build, std::vector<std::function<void()>> preload) {
  // The first registration wins, and a repeat gets its index back.
  if (HasScene(name)) {
    Log::Error("A scene named '" + name + "' is already registered");
    return SceneBuildIndex(name);
  }
  sceneDefs_.push_back({std::move(name), std::move(build), std::move(preload)});
  return static_cast<int>(sceneDefs_.size()) - 1;
}

const Engine::SceneDef* Engine::FindDef(std::string_view name) const {
  for (const auto& d : sceneDefs_)
    if (d.name == name) return &d;
  return nullptr;
}

bool Engine::HasScene(std::string_view name) const { return FindDef(name) != nullptr; }

int Engine::SceneBuildIndex(std::string_view name) const {
  for (size_t i = 0; i < sceneDefs_.size(); ++i)
    if (sceneDefs_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Engine::LoadScene(const std::string& name) {
  int index = SceneBuildIndex(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // Only noted here; ProcessSceneLoads makes the change at the end of the frame. If several loads
  // are asked for in one frame, the last one wins.
  pendingLoad_ = index;
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return;
  }
  pendingLoad_ = buildIndex;
}

void Engine::LoadSceneImmediate(const std::string& name) {
  const SceneDef* def = FindDef(name);
  if (!def) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // Happens within this call, so pointers to objects of the old scene are dead when it returns,
  // including the caller if it lives there.
  ReplaceScene(*def);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  // Operations are worked through one at a time, in the order they were asked for.
  asyncLoads_.push_back(op);
  return op;
}

void Engine::ProcessSceneLoads() {
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    // Cleared first, because the new scene's own code may ask for another load, which then waits
    // for the next frame.
    pendingLoad_ = -1;
    ReplaceScene(sceneDefs_[static_cast<size_t>(index)]);
  }
  if (asyncLoads_.empty()) return;
  std::shared_ptr<AsyncOperation> op = asyncLoads_.front();
  // LoadSceneAsync accepts only registered names, so a definition is found here.
  const SceneDef* def = FindDef(op->scene_);
  const size_t total = def->preload.size();
  if (op->stepsDone_ < total) {
    // One read-ahead step per frame keeps frames short while the bar moves.
    def->preload[op->stepsDone_++]();
    // Read-ahead fills the first 0.9 of the bar: with three steps it shows 0.3, 0.6 and 0.9.
    op->progress_ = 0.9f * static_cast<float>(op->stepsDone_) / static_cast<float>(total);
    return;
  }
  op->progress_ = 0.9f;
  // The operation stays at 0.9 until activation is allowed, and those queued behind it wait too.
  if (!op->allowSceneActivation) return;
  // Removed before the scene is replaced, as code run by that may add to the list. The local op
  // keeps the operation alive.
  asyncLoads_.erase(asyncLoads_.begin());
  ReplaceScene(*def);
  op->progress_ = 1.0f;
  op->done_ = true;
  if (op->completed) op->completed();
}

void Engine::ReplaceScene(const SceneDef& def) {
  const std::string name = def.name;  // def may not outlive a re-registration
  const int index = SceneBuildIndex(name);
  // Systems are told while the old scene is still whole.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(*this, *activeScene_);
  std::vector<Transform*> roots = activeScene_->roots_;
  for (Transform* t : roots) Destroy(&t->gameObject());
  // The queue must be emptied here, because the objects point to the scene that is freed next.
  ProcessDestroys();
  activeScene_.reset();
  activeScene_ = std::make_unique<Scene>(*this, name, index);
  activeScene_->loaded_ = true;
  BuildTree([&] {
    if (def.build) def.build(*activeScene_);
  });
  // BuildTree has by now run Awake and OnEnable on the new objects; their Start waits for
  // RunStarts.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneLoaded(*this, *activeScene_);
  sceneLoaded_.Invoke(*activeScene_);
}

// --------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine, std::string name) {
  if (!routine.Valid()) return {};
  if (!owner.go_->activeInHierarchy_) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner.go_->name() +
               "' is inactive!");
    return {};
  }
  auto st = std::make_unique<RoutineState>();
  RoutineState* r = st.get();
  r->engine = this;
  r->owner = &owner;
  r->id = ++lastRoutineId_;
  r->name = std::move(name);
  r->root = routine.Release();
  r->root.promise().root = r;
  r->current = r->root;
  routines_.push_back(std::move(st));
  // The routine runs up to its first wait right here. Raising the walk count keeps a sweep
  // triggered from inside it from freeing the frame that is running.
  ++routineWalk_;
  Resume(*r);
  --routineWalk_;
  // The id is copied before the sweep, which frees r if the routine has already finished.
  RoutineHandle h{r->id};
  SweepRoutines();
  return h;
}

void Engine::Resume(RoutineState& r) {
  r.wait = WaitKind::None;
  r.until = nullptr;
  r.running = true;
  r.current.resume();
  r.running = false;
  // A running routine cannot be destroyed, so a stop asked for meanwhile takes effect once it has
  // suspended.
  if (r.stopRequested) r.finished = true;
}

void Engine::StopRoutine(RoutineHandle handle) {
  if (!handle.Valid()) return;
  for (auto& r : routines_)
    if (r->id == handle.id) {
      if (r->running) r->stopRequested = true;
      else r->finished = true;
    }
  SweepRoutines();
}

void Engine::StopRoutines(Component& owner) {
  bool any = false;
  for (auto& r : routines_)
    if (r->owner == &owner && !r->finished) {
      any = true;
      if (r->running) r->stopRequested = true;
      else r->finished = true;
    }
  if (any) SweepRoutines();
}

void Engine::StopRoutinesNamed(Component& owner, std::string_view name) {
  // Unnamed routines never match, and an empty name stands for all the owner's named ones.
  for (auto& r : routines_)
    if (r->owner == &owner && !r->name.empty() && (name.empty() || r->name == name)) {
      if (r->running) r->stopRequested = true;
      else r->finished = true;
    }
  SweepRoutines();
}

bool Engine::HasRoutineNamed(const Component& owner, std::string_view name) const {
  for (const auto& r : routines_)
    if (r->owner == &owner && !r->finished && !r->stopRequested && !r->name.empty() &&
        (name.empty() || r->name == name))
      return true;
  return false;
}

size_t Engine::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const auto& r) { return !r->finished && !r->stopRequested; }));
}

void Engine::ResumeRoutines(WaitKind phase) {
  ++routineWalk_;
  const int64_t frame = time_.frameCount_;
  // Routines started during the walk have already run to their first wait, so they are left for a
  // later walk.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* r = routines_[i].get();
    if (r->finished || r->running) continue;
    bool ready = false;
    switch (r->wait) {
      // The frame count must have passed the stamp: with a stamp of 10, even a wait whose time is
      // already up resumes in frame 11 at the earliest.
      case WaitKind::Frame: ready = phase == WaitKind::Frame && frame > r->stamp; break;
      case WaitKind::Seconds:
        ready = phase == WaitKind::Frame && frame > r->stamp && time_.time_ >= r->resumeAt;
        break;
      case WaitKind::RealSeconds:
        ready = phase == WaitKind::Frame && frame > r->stamp && time_.unscaledTime_ >= r->resumeAt - 1e-9;
        break;
      // The condition is tested last, so it is called at most once per walk and never in the
      // stamped frame.
      case WaitKind::Until: ready = phase == WaitKind::Frame && frame > r->stamp && r->until(); break;
      case WaitKind::FixedStep:
        ready = phase == WaitKind::FixedStep && time_.fixedStepCount_ > r->stamp;
        break;
      case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
      case WaitKind::None: break;
    }
    if (ready) Resume(*r);
  }
  --routineWalk_;
  SweepRoutines();
}

void Engine::SweepRoutines() {
  // A walk relies on the list keeping its order and length, so finished routines stay until the
  // outermost walk ends and sweeps.
  if (routineWalk_ > 0) return;
  auto it = std::stable_partition(routines_.begin(), routines_.end(),
                                 [](const auto& r) { return !r->finished; });
  std::vector<std::unique_ptr<RoutineState>> dead(std::make_move_iterator(it),
                                                  std::make_move_iterator(routines_.end()));
  routines_.erase(it, routines_.end());
  // Destroying a frame runs its locals' destructors, which may stop other
  // routines; they were removed from the list above, so this is safe.
  for (auto& r : dead)
    if (r->root) r->root.destroy();
}

// ------------------------------------------------------------- frame loop

// Systems are walked by index everywhere: a callback may add a system.
void Engine::Tick(float realDelta) {
  // Written as a negation so that NaN is turned into zero as well as negative values.
  if (!(realDelta >= 0.0f)) realDelta = 0.0f;
  Time& t = time_;
  ++t.frameCount_;
  t.unscaledDeltaTime_ = realDelta;
  t.unscaledTime_ += realDelta;
  // The cap comes before the scale: a 2 s stall with a maximum of 0.1 and a scale of 0.5 advances
  // game time by 0.05 s, while unscaled time moves the full 2 s.
  t.deltaTime_ = std::min(realDelta, t.maximumDeltaTime_) * t.timeScale_;
  t.time_ += t.deltaTime_;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(*this);
  RunStarts();

  // What is left over carries to the next frame. With 0.05 s frames and 0.02 s steps, the first
  // frame runs two steps and keeps 0.01, and the next runs three.
  t.fixedAccumulator_ += t.deltaTime_;
  // The small tolerance keeps 0.02 s steps from slipping a frame through
  // float rounding when the frame time is a multiple of them.
  while (t.fixedAccumulator_ >= static_cast<double>(t.fixedDeltaTime_) - 1e-7) {
    t.fixedAccumulator_ -= t.fixedDeltaTime_;
    t.fixedTime_ += t.fixedDeltaTime_;
    t.fixedUnscaledTime_ = t.unscaledTime_;
    ++t.fixedStepCount_;
    t.inFixedStep_ = true;
    RunStarts();
    RunList(fixedUpdates_, &Component::fixedSlot_, &Component::FixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this);
    // Comes after the systems' step, so waiting coroutines see its results.
    ResumeRoutines(WaitKind::FixedStep);
    t.inFixedStep_ = false;
  }

  // Fixed steps may have enabled more components, and RunList would skip them without their Start.
  RunStarts();
  RunList(updates_, &Component::updateSlot_, &Component::Update);
  ResumeRoutines(WaitKind::Frame);
  RunList(lateUpdates_, &Component::lateSlot_, &Component::LateUpdate);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render(*this);
  ResumeRoutines(WaitKind::EndOfFrame);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame(*this);
  // Queued objects last until here, so pointers to them hold for the rest of the frame, rendering
  // included.
  ProcessDestroys();
  ProcessSceneLoads();
}

void Engine::RunFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) Tick(frameSeconds);
}

void Engine::RunSeconds(float seconds, float fps) {
  if (fps <= 0.0f) return;
  // Rounds to whole ticks: 0.99 s at 10 fps gives 10 of them.
  int frames = static_cast<int>(std::lround(static_cast<double>(seconds) * fps));
  RunFrames(frames, 1.0f / fps);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Collected before any call is made, because OnApplicationQuit may change the hierarchy being
  // visited. Inactive objects are included if their components ever had Awake.
  std::vector<Component*> all;
  VisitObjects(true, [&](GameObject& go) {
    for (auto& c : go.components_)
      if (c->awoken_) all.push_back(c.get());
    return true;
  });
  for (Component* c : all) c->OnApplicationQuit();
  DestroyEverything();
  // From here on RefreshComponent does nothing, so no component comes alive again.
  shutDown_ = true;
}

}  // namespace engine
