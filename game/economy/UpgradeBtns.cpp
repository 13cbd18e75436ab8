/*
 * Each frame the action input presses the focused button first, and only then do the stick and the
 * Left and Right inputs move the focus. A true delay means that a move is allowed; Move uses it
 * up, and a centred stick or the repeat timer gives it back.
 */
#include "game/economy/UpgradeBtns.h"
#include "game/ui/NavigationRepeat.h"

#include "game/excavator/InputController.h"
#include "game/run/RunState.h"

namespace cubedig {

void UpgradeBtns::Start() {
  activeBtn = 0;
  ShowActiveIcon();
}

void UpgradeBtns::Update() {
  if (windowGuard_.Blocks(RunState::Of(*this).windowActive, time().FrameCount())) return;
  InputController* input = InputController::Instance();
  if (!input || btns.empty()) return;

  if (input->Action() && activeBtn >= 0 && activeBtn < static_cast<int>(btns.size())) {
    UpgradeBtn* active = btns[static_cast<size_t>(activeBtn)].Get();
    if (active && active->btn && active->btn->IsInteractable()) active->btn->Press();
  }

  const float h = input->Horizontal();
  if (h == 0.0f) {
    delay = true;
    timer = 0.0f;
  } else {
    Move(h > 0.0f ? 1 : -1);
  }
  AdvanceNavigationRepeat(delay, timer, time().DeltaTime(), kRepeatSeconds);
  // Setting delay first lets this step through even while the stick's repeat is still waiting.
  if (input->Left()) {
    delay = true;
    Move(-1);
  }
  if (input->Right()) {
    delay = true;
    Move(1);
  }
}

void UpgradeBtns::Move(int step) {
  if (!delay || btns.empty()) return;
  delay = false;
  const int n = static_cast<int>(btns.size());
  // Adding n keeps the remainder from going negative: with four buttons, a step of -1 from 0 gives
  // -1, then 3.
  activeBtn = ((activeBtn + step) % n + n) % n;
  ShowActiveIcon();
}

void UpgradeBtns::ShowActiveIcon() {
  for (auto& b : btns)
    if (b) b->HideActiveIcon();
  if (activeBtn >= 0 && activeBtn < static_cast<int>(btns.size()))
    if (UpgradeBtn* b = btns[static_cast<size_t>(activeBtn)].Get()) b->ShowActiveIcon();
}

}  // namespace cubedig
