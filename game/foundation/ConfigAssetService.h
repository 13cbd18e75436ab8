#pragma once
// The registry of configuration assets, one per type, reachable from any
// scene. The first instance survives scene loads; later ones remove
// themselves.

#include <memory>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cubedig {

// The controller-icon settings; the desktop shell defines it.
struct DynamicIconChangerConfig;

class ConfigAssetService : public engine::Component {
 public:
  // Set in the scene; registered on creation when present.
  std::shared_ptr<DynamicIconChangerConfig> dynamicIconChangerConfig;

  static ConfigAssetService* Instance() { return instance_.Get(); }
  // True while a registry instance is alive.
  static bool IsInit() { return instance_.Get() != nullptr; }

  // Registers `service` under T unless T already has one.
  template <class T>
  void AddService(std::shared_ptr<T> service) {
    services_.try_emplace(TypeKey<T>(), std::move(service));
  }
  template <class T>
  bool TryGetService(std::shared_ptr<T>& service) const {
    const auto it = services_.find(TypeKey<T>());
    if (it == services_.end()) {
      service = nullptr;
      return false;
    }
    service = std::static_pointer_cast<T>(it->second);
    return true;
  }

  void Awake() override;

 private:
  // One address per type; unlike typeid it works for types only declared here.
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
  static inline engine::Ref<ConfigAssetService> instance_;
  std::unordered_map<const void*, std::shared_ptr<void>> services_;
};

}  // namespace cubedig
