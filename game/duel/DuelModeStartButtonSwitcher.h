#pragma once
// The main game's duel entry: the duel button once the first level is done
// (and duels are on), the locked badge before.

#include "engine/core/Engine.h"

namespace cubedig {

class DuelModeStartButtonSwitcher : public engine::Component {
 public:
  engine::Ref<engine::GameObject> NormalButton;
  engine::Ref<engine::GameObject> DuelButton;

  void OnEnable() override;
  static bool DuelReachable();
};

}  // namespace cubedig
