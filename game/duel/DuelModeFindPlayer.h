#pragma once
// The opponent search: five quick rolls of a name and a flag in one second,
// settling on the last, which becomes the opponent of this duel; then the
// names panel is filled and the search steps aside.

#include "engine/core/Engine.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace cubedig {

class DuelModeManager;
class DuelPlayerNames;

class DuelModeFindPlayer : public engine::Component {
 public:
  static constexpr int kRolls = 5;
  // How long the settled opponent stays on the search screen.
  static constexpr float kSettleSeconds = 0.6f;

  engine::Ref<engine::Label> OpponentName;
  engine::Ref<engine::Image> OpponentFlag;
  engine::Ref<DuelModeManager> manager;
  engine::Ref<DuelPlayerNames> names;

  void OnEnable() override;
  int rolls() const { return rolls_; }

 private:
  engine::Routine Search();
  void Roll();
  int rolls_ = 0;
};

}  // namespace cubedig
