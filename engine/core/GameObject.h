/*
 * Keeps an object's flags and owned components, and answers typed lookups by scanning the
 * component list with dynamic_cast. AddComponent constructs a component and passes it to Attach,
 * which links it back to this object. The hierarchy itself lives in the transforms: searches
 * downwards recurse through children(), searches upwards climb parent(). The templates at the end
 * give components the same lookups by forwarding to their object.
 */
#pragma once
// A named node of the scene tree: a transform, a tag, a layer, an active
// flag and an ordered list of components. Created through the Engine (or a
// template), never with new.

#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class Scene;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Engine& engine() const { return *engine_; }
  Scene& scene() const { return *scene_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has a transform");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    // The callback mask is computed here because T is known only in this template; Attach sees a
    // plain Component.
    Attach(std::move(c), detail::CallbacksOf<T>());
    // Stays valid when components_ grows, since the vector moves the owning pointers and not the
    // components.
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    // The first match in list order wins, and asking for a base class also finds derived
    // components. Disabled components count; those waiting for destruction are skipped although
    // they are still in the list.
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object cuts off its whole branch. The flag is also false until the object joins
    // the tree, so a default search finds nothing before then.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    // One vector is handed down the recursion, which keeps the results in depth-first order
    // without merging.
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Self first, then ancestors.
  template <class T>
  T* GetComponentInParent() const {
    // Ignores active state, so a component on an inactive ancestor is found.
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  // Unfiltered: callers must check IsDestroyPending themselves, as the engine's FindObjectOfType
  // does.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool survivesSceneLoad() const { return survivesSceneLoad_; }

 private:
  friend class Engine;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c, uint8_t callbacks);

  Engine* engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once the object joins the tree
  bool survivesSceneLoad_ = false;
  bool awaitingAwake_ = false;      // built inside a template or scene, not yet brought alive
  // Not an owner: the constructor puts the transform first in components_, which owns it.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  size_t slot_ = 0;                 // index in the engine's object table
};

// Defined below GameObject because the bodies need the complete type. Attach sets go_ after
// construction, so a component's constructor cannot use these lookups.
template <class T>
T* Component::GetComponent() const { return go_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return go_->GetComponentInParent<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return go_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
