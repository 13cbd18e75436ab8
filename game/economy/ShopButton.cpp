/*
 * Switches a shop tab between open and closed, tweening its size to match and telling listeners
 * when that animation starts and ends.
 */
#include "game/economy/ShopButton.h"

#include "engine/tween/Tweens.h"

namespace cubedig {

void ShopButton::Awake() {
  if (!thisRect) thisRect = GetComponent<engine::RectTransform>();
}

void ShopButton::OnCLick() {
  SwitchState(ShopButtonState::Showing);
  // Comes after the state change, so a listener that has no list to open can switch the tab
  // straight back to Hidden.
  OnClicked.Invoke();
}

void ShopButton::SwitchState(ShopButtonState newState) {
  if (newState == CurrentState) return;
  CurrentState = newState;
  AnimationStarted.Invoke();
  if (newState == ShopButtonState::Showing) SwitchNotification(false);
  const engine::Vec2 target = newState == ShopButtonState::Hidden ? HiddinSize : ShowingSize;
  // A tab switched again mid-animation starts over from where it is.
  if (sizeTween_.IsActive()) sizeTween_.Kill(false);
  // Completion is raised even with no rect to animate, so listeners that paired it with the start
  // are released.
  if (!thisRect) {
    AnimationComplete.Invoke();
    return;
  }
  sizeTween_ = engine::Tweens::SizeDelta(*thisRect, target, kAnimationSeconds);
  engine::Ref<ShopButton> self(this);
  sizeTween_.SetSnapping(true).OnComplete([self] {
    if (self) self->AnimationComplete.Invoke();
  });
}

void ShopButton::SwitchNotification(bool itemAvailable) {
  if (Notification) Notification->SetActive(itemAvailable);
}

}  // namespace cubedig
