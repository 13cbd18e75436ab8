#pragma once
// The desktop and console settings panel: sound effects, music, vibration,
// fullscreen, resolution and language, driven by pointer or controller. Opened from
// the title menu, or from the game where it doubles as the pause menu: it
// hides the game's interface parts while open and restores exactly those it
// hid when it closes.

#include <vector>

#include "engine/core/Engine.h"
#include "game/run/FeatureSlots.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace cubedig {

class ButtonWithIcon;
class GameProperties;
class StartMenu;

class SettingsPanel : public engine::Component, public SettingsScreen {
 public:
  engine::Ref<engine::GameObject> settingBtn;
  engine::Ref<engine::GameObject> settingsPanel;
  engine::Ref<engine::Button> sfxBtn;
  engine::Ref<engine::Button> musicBtn;
  engine::Ref<engine::Button> vibrationBtn;
  engine::Ref<engine::Button> fullscreenBtn;
  engine::Ref<engine::Button> resolutionBtn;
  engine::Ref<engine::Button> languageBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> mainMenuBtn;
  engine::Ref<engine::Button> startMenuBtn;
  engine::Ref<engine::Label> sfxTxt;
  engine::Ref<engine::Label> musicTxt;
  engine::Ref<engine::Label> vibrationTxt;
  engine::Ref<engine::Label> fullscreenTxt;
  engine::Ref<engine::Label> resolutionTxt;
  engine::Ref<engine::Label> languageTxt;
  std::vector<engine::Ref<ButtonWithIcon>> btns;
  engine::Ref<StartMenu> startMenu;
  engine::Ref<GameProperties> gameProperties;
  int btnInd = 0;
  bool delay = false;
  float timer = 0.0f;
  bool panelActive = false;
  bool isFromMainMenu = false;
  bool fromGame = false;
  std::vector<engine::Ref<engine::GameObject>> _activeObjects;

  static constexpr float kRepeatSeconds = 0.3f;
  // The keys of the "ON" and "OFF" texts.
  static constexpr const char* kOn = "Settings_On";
  static constexpr const char* kOff = "Settings_Off";

  void Update() override;
  void OnDisable() override;

  void Setup(bool isMainMenu) override;
  void Sfx();
  void Music();
  void Vibtarions();
  void ToggleFullscreen();
  void ChangeResolution();
  // The next language of the sheet, after the last one the system's again;
  // saved, and every label on screen follows at once.
  void ChangeLanguage();
  void Close();
  void CheckOilLevel();
  void ShowMenuPanel();
  void OpenMenu();

  int BtnIndex() const { return btnInd; }
  // Moves the focus when the delay allows it; wraps, and keeps the focus
  // where it is when the new entry's object is inactive.
  void SetBtnIndex(int value);

 private:
  void HideAndRemember(engine::GameObject* go);
  // The press that opened the panel must not also press its first entry.
  int64_t openedFrame_ = -1;
  void ShowValues();
  void ShowLanguage();
  void RefreshHighlights();
  static void SetLabel(engine::Label* label, bool on);
  static void SetShown(engine::Button* b, bool shown);
};

}  // namespace cubedig
