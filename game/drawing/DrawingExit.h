#pragma once
// Leaving the drawing screen: "Ready" keeps the drawing as the next level,
// "No thanks" throws it away. Either starts one load back to the game; any
// further click while it runs is ignored (a second load would build the
// gameplay scene twice).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace cubedig {

class DrawingCanvas;

// Shared by both buttons of one screen.
struct DrawingExit final : engine::SceneService {
  explicit DrawingExit(engine::Scene&) {}
  static DrawingExit& Of(const engine::Component& c) { return c.scene().Service<DrawingExit>(); }
  bool leaving = false;
};

class DrawingReadyButton : public engine::Component {
 public:
  static constexpr float kHintSeconds = 2.5f;

  engine::Ref<engine::Button> button;
  engine::Ref<DrawingCanvas> canvas;
  // "Paint a bit more": shown when the drawing is too empty to dig.
  engine::Ref<engine::GameObject> emptyHint;
  bool m_Clicked = false;

  void Start() override;
  void Update() override;
  void OnClick();

 private:
  void ShowHint();
  float hintUntil_ = -1.0f;
};

class DrawingNoThanksButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  bool m_Clicked = false;

  void Start() override;
  void OnClick();
};

}  // namespace cubedig
