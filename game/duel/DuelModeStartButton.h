#pragma once
// The button that takes the player from the main game into a duel.

#include "engine/core/Engine.h"

namespace cubedig {

class DuelModeStartButton : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace cubedig
