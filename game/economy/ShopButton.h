#pragma once
// A tab of the shop row. Opening it grows the tab to its open size and
// closing shrinks it back, each in half a second; listeners learn when the
// size animation starts and ends (the tab group blocks input meanwhile).

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ShopButtonState.h"

namespace cubedig {

class ShopButton : public engine::Component {
 public:
  static constexpr float kAnimationSeconds = 0.5f;

  ShopButtonState CurrentState = ShopButtonState::Hidden;
  engine::Ref<engine::GameObject> Notification;
  engine::Event<> OnClicked;
  engine::Event<> AnimationComplete;
  engine::Event<> AnimationStarted;
  engine::Vec2 ShowingSize{420.0f, 150.0f};
  engine::Vec2 HiddinSize{300.0f, 120.0f};
  engine::Ref<engine::RectTransform> thisRect;

  void Awake() override;

  // Bound to the tab's button.
  virtual void OnCLick();
  void SwitchState(ShopButtonState newState);
  virtual void SwitchNotification(bool itemAvailable);

 private:
  engine::Tween sizeTween_;
};

}  // namespace cubedig
