#pragma once
// Shows or hides its object on the handheld build; there is no handheld
// here, so the object stays as authored.

#include "engine/core/Component.h"

namespace cubedig {

class HideOrActivateOnSteamDeck : public engine::Component {
 public:
  bool active = false;
  void Start() override {}
};

}  // namespace cubedig
