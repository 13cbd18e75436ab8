#pragma once
// The title menu: play (loads the game in the background behind a loading
// bar), settings, store and quit, driven by pointer or controller.

#include <memory>
#include "game/foundation/SceneNames.h"
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace cubedig {

class ButtonWithIcon;

class StartMenu : public engine::Component {
 public:
  std::vector<engine::Ref<ButtonWithIcon>> btns;
  engine::Ref<engine::Button> playBtn;
  engine::Ref<engine::Button> settingsBtn;
  engine::Ref<engine::Button> eShopBtn;
  engine::Ref<engine::Button> quitBtn;
  engine::Ref<engine::Component> settingsPanel;  // a SettingsScreen
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::Image> loadingProgress;
  int btnInd = 0;
  bool delay = false;
  float timer = 0.0f;
  bool isPanelActive = false;
  bool loading = false;
  // Only the first title menu of an application run waits for the splash.
  static inline bool firstInit = true;

  // Seconds the axis must be held before the focus moves again.
  static constexpr float kRepeatSeconds = 0.3f;
  static constexpr const char* kGameScene = SceneNames::GamePlay;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Setup();
  void QuitGame();
  // Moves the focus when the delay allows it (wrapping) and refreshes the
  // highlights.
  void SetBtnIndex(int index);
  int BtnIndex() const { return btnInd; }

  const std::shared_ptr<engine::AsyncOperation>& loadOperation() const { return load_; }

 private:
  void LoadGame();
  void OpenSettings();
  void RefreshHighlights();
  engine::Routine InputDelay();
  engine::Routine LoadRoutine();
  std::shared_ptr<engine::AsyncOperation> load_;
  // The press that brought the menu back must not also press its first entry.
  int64_t setupFrame_ = -1;
};

}  // namespace cubedig
