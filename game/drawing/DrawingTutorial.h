#pragma once
// The first visit's hint: a hand drawing a line across the canvas, shown
// once ever, hidden after a few seconds or by its skip button (B on a
// controller, whose cursor is not out yet).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace cubedig {

class DelayAction;
class DrawingCanvas;

class DrawingTutorial : public engine::Component {
 public:
  static constexpr const char* kAnimation = "DrawLevelTutorial_anim";
  static constexpr float kShownSeconds = 6.5f;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> m_SkipText;
  engine::Ref<engine::GameObject> m_BackgroundImage;
  engine::Ref<DelayAction> pendingHide;
  engine::Ref<DrawingCanvas> canvas;

  void Start() override;
  void Update() override;
  void SkipTutorialButtonClicked();

 private:
  void Hide();
  bool shown_ = false;
};

}  // namespace cubedig
