#pragma once
// The match's scoreboard: what each side has sold so far and how much of
// the picture each side has dug.

#include "engine/core/Engine.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace cubedig {

class DuelModeManager;
class Progress;

class DuelMatchHud : public engine::Component {
 public:
  engine::Ref<DuelModeManager> manager;
  engine::Ref<Progress> progress;
  engine::Ref<engine::Label> playerCash;
  engine::Ref<engine::Label> opponentCash;
  engine::Ref<engine::Image> playerDug;
  engine::Ref<engine::Image> opponentDug;
  engine::Ref<engine::Image> opponentFlag;

  void Update() override;
};

}  // namespace cubedig
