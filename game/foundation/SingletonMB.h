#pragma once
// Base of the scene's single managers ("the single GameManager"). Nothing
// is created on demand: Instance() is the live, active T of the loaded
// scenes, or null. The cached instance is dropped as soon as its object is
// destroyed (a scene load, typically), so the first access after a load
// finds the new scene's component.
//
// Instances are found through a per-type list that every T joins when it
// is constructed; no engine pointer is needed to reach one.

#include <algorithm>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/SingletonSupport.h"

namespace cubedig {

template <class T>
class SingletonMB : public engine::Component {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> lock(Lock());
    if (T* cached = Cached().Get(); cached && !Gone(*cached)) return cached;
    Cached().Reset();
    T* found = nullptr;
    int count = 0;
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(), [](const auto& r) { return r.IsNull(); }),
               live.end());
    for (const auto& r : live) {
      SingletonMB* c = r.Get();
      if (Gone(*c) || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
      if (!found) found = static_cast<T*>(c);
      ++count;
    }
    Cached() = found;
    if (count > 1) detail::WarnMoreThanOneManager(detail::ShortTypeName(typeid(T)));
    return found;
  }

  // Activates or deactivates the object of Instance(), when there is one.
  static void SetActive(bool active) {
    if (T* t = Instance()) t->gameObject().SetActive(active);
  }

  // Set once the application has started quitting.
  static bool IsQuitting() { return Quitting(); }

  void OnDestroy() final { OnDestroySpecific(); }
  void OnApplicationQuit() final {
    Quitting() = true;
    OnApplicationQuitSpecific();
  }
  virtual void OnDestroySpecific() {}
  virtual void OnApplicationQuitSpecific() {}

 protected:
  SingletonMB() {
    Live().push_back(engine::Ref<SingletonMB>(this));
    // A new instance means a running application again (tests start many).
    Quitting() = false;
  }

 private:
  // Destroyed, or about to be at the end of this frame (itself or its object).
  static bool Gone(const engine::Component& c) {
    return c.IsDestroyPending() || c.gameObject().IsDestroyPending();
  }
  static std::mutex& Lock() {
    static std::mutex m;
    return m;
  }
  static engine::Ref<T>& Cached() {
    static engine::Ref<T> cached;
    return cached;
  }
  static std::vector<engine::Ref<SingletonMB>>& Live() {
    static std::vector<engine::Ref<SingletonMB>> live;
    return live;
  }
  static bool& Quitting() {
    static bool quitting = false;
    return quitting;
  }
};

}  // namespace cubedig
