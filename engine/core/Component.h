#pragma once
// Components: the game's code. The engine calls the lifecycle callbacks in
// this order: Awake and OnEnable when the component comes alive on an active
// object; Start once, before its first Update (or FixedUpdate); Update,
// FixedUpdate and LateUpdate only while the object is active in the
// hierarchy and the component enabled; OnDisable when either stops being
// true; OnDestroy at the end of the frame in which it was destroyed.
//
// Override the callbacks in the public section of a component: the engine
// checks at AddComponent time which per-frame callbacks a type overrides and
// only ever calls those.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Random;
class Scene;
class Time;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *go_; }
  Transform& transform() const;
  Engine& engine() const;
  Scene& scene() const;
  const Time& time() const;
  Random& random() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const { return enabledCalled_; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Routines (see Routine.h). Starting one on an inactive object logs an
  // error and starts nothing.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  // Calls fn after `delay` game seconds unless cancelled; named so that it
  // can be cancelled or queried by name.
  void Invoke(const std::string& name, std::function<void()> fn, float delay);
  void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Lifecycle callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // Trigger contacts, delivered after each physics step to the components
  // of both objects.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  Component() = default;

 private:
  friend class Engine;
  friend class GameObject;

  enum Callback : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kStart = 8 };

  GameObject* go_ = nullptr;
  uint8_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet undone by OnDisable
  bool startQueued_ = false;
  int updateSlot_ = -1;
  int fixedSlot_ = -1;
  int lateSlot_ = -1;
};

namespace detail {
// The type's own per-frame callbacks, found from the member pointers' types:
// a type that does not override Update names Component::Update.
template <class T>
constexpr uint8_t CallbacksOf() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= 1;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= 2;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= 4;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) mask |= 8;
  return mask;
}
}  // namespace detail

}  // namespace engine
