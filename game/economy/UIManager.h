#pragma once
// Owner of the gameplay scene's interface groups. Knows whether a run is on
// and, between runs, maps the controller's face buttons and triggers to the
// menu's main buttons.

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace cubedig {

class UIManager : public SingletonMB<UIManager> {
 public:
  engine::Ref<engine::GameObject> MainCanvas;
  engine::Ref<engine::GameObject> MainMenuCanvas;
  engine::Ref<engine::GameObject> ShopCanvas;
  engine::Ref<engine::CanvasGroup> AllUI;
  engine::Ref<engine::GameObject> FuelIndicator;
  engine::Ref<engine::Button> skinsBtn;
  engine::Ref<engine::Button> upgradesBtn;
  engine::Ref<engine::Button> playBtn;
  engine::Ref<engine::Button> prestigeBtn;
  engine::Ref<engine::GameObject> prestigePanel;
  engine::Ref<engine::GameObject> skinShop;
  engine::Ref<engine::GameObject> prestigeShop;
  bool gameOn = false;

  void Start() override;
  void Update() override;

  void HideRightBtns();
  void ShowRightBtns();
  void HideLeftBtns();
  void ShowLeftBtns();
  // Named from the chest room's point of view: "showing" its own screen
  // takes the main canvases away.
  void ShowMainUI();
  void HideMainUI();
  void HideAllUI();

 private:
  static void SetShown(engine::Component* c, bool shown);
  static void PressIfUsable(engine::Button* b);
};

}  // namespace cubedig
