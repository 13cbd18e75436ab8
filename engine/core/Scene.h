#pragma once
// A loaded scene: its root objects in order and the per-scene services
// (the physics world, for one) that live exactly as long as it does.

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Transform;

// Something a scene owns; destroyed after all of the scene's objects.
class SceneService {
 public:
  virtual ~SceneService() = default;
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // -1 for the scene that holds objects surviving scene loads.
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  Engine& engine() const { return *engine_; }

  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<Transform*>& roots() const { return roots_; }

  // The scene's service of type T, created (T(Scene&)) on first use.
  template <class T>
  T& Service() {
    if (T* t = FindService<T>()) return *t;
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    services_.emplace_back(std::type_index(typeid(T)), std::move(s));
    return ref;
  }
  template <class T>
  T* FindService() const {
    for (const auto& [type, s] : services_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
  }

 private:
  friend class Engine;
  friend class Transform;
  Engine* engine_;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<Transform*> roots_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneService>>> services_;
};

}  // namespace engine
