#pragma once
// Tells the game manager which fuel gauge the run uses.

#include "engine/core/Engine.h"

namespace cubedig {

class Oil;

class OilUISwitcher : public engine::Component {
 public:
  engine::Ref<Oil> customOil;

  void Awake() override;
};

}  // namespace cubedig
