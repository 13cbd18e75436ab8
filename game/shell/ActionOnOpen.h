#pragma once
// Runs its authored actions whenever its object is shown.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace cubedig {

class ActionOnOpen : public engine::Component {
 public:
  std::vector<std::function<void()>> actions;
  void OnEnable() override {
    for (const auto& a : actions)
      if (a) a();
  }
};

}  // namespace cubedig
