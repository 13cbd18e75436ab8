#pragma once
// Game-controller navigation of the four upgrade buttons: the stick or the
// shoulder buttons move the focus (wrapping around), the action button buys.
// Holding the stick repeats a move every 0.3 s.

#include <vector>

#include "engine/core/Engine.h"
#include "game/economy/UpgradeBtn.h"
#include "game/ui/NavigationRepeat.h"

namespace cubedig {

class UpgradeBtns : public engine::Component {
 public:
  static constexpr float kRepeatSeconds = 0.3f;

  std::vector<engine::Ref<UpgradeBtn>> btns;
  int activeBtn = 0;
  bool delay = true;
  float timer = 0.0f;

  void Start() override;
  void Update() override;

  // Moves the focus by `step` (wrapping) and shows its highlight.
  void Move(int step);
  void ShowActiveIcon();

 private:
  WindowInputGuard windowGuard_;
};

}  // namespace cubedig
