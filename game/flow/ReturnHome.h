#pragma once
// Bound to a control that takes the player back to the first scene.

#include "engine/core/Engine.h"

namespace cubedig {

class ReturnHome : public engine::Component {
 public:
  void LoadScence();
};

}  // namespace cubedig
