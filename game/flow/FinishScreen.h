#pragma once
// The classic level-complete screen: the level number and the money the
// level earned; continuing banks it with 5 prestige points and loads the
// next picture.

#include "engine/core/Engine.h"
#include "game/flow/SaveKeys.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace cubedig {

class FinishScreen : public engine::Component {
 public:
  static constexpr const char* TOTAL_FINISHED_LEVELS = FlowKeys::TotalFinishedLevels;

  engine::Ref<engine::Label> levelTxt;
  engine::Ref<engine::Label> moneyTxt;
  engine::Ref<engine::Button> continueBtn;
  int _moneyValue = 0;

  void Setup(int lvl, int money);
  void Continue();
  void Update() override;
};

}  // namespace cubedig
