#pragma once
// A name tag: the player's saved name, or the opponent's name. It reads the
// name whenever it is shown.

#include "engine/core/Engine.h"

namespace cubedig {

class PlayerTagView : public engine::Component {
 public:
  bool isPlayer = true;

  void OnEnable() override;
  void Refresh();
};

}  // namespace cubedig
