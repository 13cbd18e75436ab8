#pragma once
// The boosted start button on the menu: shown half a second after the menu
// appears (when the configuration offers it) and starts a boosted run.

#include "engine/core/Engine.h"

namespace cubedig {

class MenuView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> BoostRV;

  void OnEnable() override;
  void OnDisable() override;

  void OnClick_BoostGame();

 private:
  engine::Routine ShowBoost();
  engine::RoutineHandle routine_;
  bool running_ = false;
};

}  // namespace cubedig
