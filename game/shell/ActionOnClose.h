#pragma once
// Runs its authored actions whenever its object is hidden.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace cubedig {

class ActionOnClose : public engine::Component {
 public:
  std::vector<std::function<void()>> actions;
  void OnDisable() override {
    for (const auto& a : actions)
      if (a) a();
  }
};

}  // namespace cubedig
