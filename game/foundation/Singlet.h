#pragma once
// Base of the few components that exist once per process (input, display
// resolution, cursor). A second one removes itself on creation (its object
// stays); the kept one may survive scene loads.
//
// Derived types put their creation code in AwakeSpecific(), which only the
// kept instance runs.

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace cubedig {

template <class T>
class Singlet : public engine::Component {
 public:
  // Keep this component's object alive across scene loads.
  bool dontDestroyOnLoad = false;

  // The cached component, or the first active one found.
  static T* Instance() {
    if (T* cached = Cached().Get(); cached && !Gone(*cached)) return cached;
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(), [](const auto& r) { return r.IsNull(); }),
               live.end());
    for (const auto& r : live) {
      Singlet* c = r.Get();
      if (c->duplicate_ || Gone(*c) || !c->enabled() || !c->gameObject().activeInHierarchy())
        continue;
      Cached() = static_cast<T*>(c);
      return static_cast<T*>(c);
    }
    return nullptr;
  }

  bool isDuplicate() const { return duplicate_; }

  void Awake() final {
    T* cached = Cached().Get();
    if (cached && !Gone(*cached) && cached != static_cast<T*>(this)) {
      duplicate_ = true;
      engine().Destroy(this);
      return;
    }
    Cached() = static_cast<T*>(this);
    if (dontDestroyOnLoad) engine().DontDestroyOnLoad(gameObject());
    AwakeSpecific();
  }
  virtual void AwakeSpecific() {}

 protected:
  Singlet() { Live().push_back(engine::Ref<Singlet>(this)); }

 private:
  // Destroyed, or about to be at the end of this frame (itself or its object).
  static bool Gone(const engine::Component& c) {
    return c.IsDestroyPending() || c.gameObject().IsDestroyPending();
  }
  static engine::Ref<T>& Cached() {
    static engine::Ref<T> cached;
    return cached;
  }
  static std::vector<engine::Ref<Singlet>>& Live() {
    static std::vector<engine::Ref<Singlet>> live;
    return live;
  }
  bool duplicate_ = false;
};

}  // namespace cubedig
