#pragma once

#include "engine/core/Component.h"

namespace cubedig {

// Sends the game on to the title menu as soon as its scene starts.
class FirstScene : public engine::Component {
 public:
  void Start() override;
};

}  // namespace cubedig
