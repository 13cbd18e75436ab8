#pragma once
// A small panel that grants 20 gems at a press (the offer's video badge is
// decoration: the reward comes at once). The menu offers no button for it;
// it opens from a tap on the gem counter.

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace cubedig {

class GemShopView : public engine::Component {
 public:
  static constexpr int kGemsPerOffer = 20;

  engine::Ref<engine::CanvasGroup> _canvas;
  engine::Ref<engine::GameObject> _openButton;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Button> closeButton;

  void Awake() override;
  // Controller: Back closes the panel.
  void Update() override;
  void Show();
  void ShowPanel() { Show(); }
  void Hide();
  bool IsShown() const;
  void BuyWithRV();

 private:
  // While it is up the menu under it is a window's background: its
  // shortcuts must not start a run.
  bool shown_ = false;
  int64_t openedFrame_ = -1;
};

}  // namespace cubedig
