/*
 * Runs the panel from opening to closing. Setup picks the title-menu or the pause mode, wires the
 * buttons afresh and shows the stored values. After that a click, or a controller press that
 * Update turns into a button press, reaches a handler that changes a value in gameProperties and
 * rewrites its label. The pause menu is left through Close, which restores the objects in
 * _activeObjects, and the title mode through ShowMenuPanel. panelActive gates the controller
 * navigation, while delay and timer limit how often the focus moves.
 */
#include "game/shell/SettingsPanel.h"
#include "game/foundation/SceneNames.h"
#include "game/ui/NavigationRepeat.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/excavator/InputController.h"
#include "game/flow/StartMenu.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/economy/UIManager.h"
#include "game/run/RunState.h"
#include "game/foundation/GameProperties.h"
#include "game/localization/Localization.h"
#include "game/localization/Translator.h"

namespace cubedig {

namespace {
constexpr const char* kGameScene = SceneNames::GamePlay;
constexpr const char* kMenuScene = SceneNames::MainMenu;
}  // namespace

void SettingsPanel::SetLabel(engine::Label* label, bool on) {
  if (label) Translator::Show(*label, on ? kOn : kOff);
}

void SettingsPanel::SetShown(engine::Button* b, bool shown) {
  if (b) b->gameObject().SetActive(shown);
}

void SettingsPanel::HideAndRemember(engine::GameObject* go) {
  // Only objects that are themselves switched on are recorded, so Close can't turn on something
  // that was already off before the panel opened.
  if (!go || !go->activeSelf()) return;
  go->SetActive(false);
  _activeObjects.emplace_back(go);
}

void SettingsPanel::Setup(bool isMainMenu) {
  // When a settings button is assigned, it must be visible for the panel to open, whoever the
  // caller is.
  if (settingBtn && !settingBtn->activeInHierarchy()) return;
  const std::string& sceneName = engine().activeScene().name();
  // Opening again over an open pause menu would forget what it hid.
  if (panelActive && (sceneName == kGameScene || !_activeObjects.empty())) return;

  isFromMainMenu = isMainMenu;
  openedFrame_ = time().FrameCount();
  if (settingsPanel) settingsPanel->SetActive(true);
  // SetBtnIndex ignores calls while delay is false and clears it when it runs, so it is raised
  // first to let the focus reach entry 0.
  delay = true;
  timer = 0.0f;
  SetBtnIndex(0);
  delay = true;  // focusing the first entry is not a move: the next press counts
  panelActive = true;
  // Setup runs on each opening. Without this clearing, a second opening would leave two listeners
  // on sfxBtn, and one press would flip the value twice, back to where it was.
  for (engine::Button* b : {sfxBtn.Get(), musicBtn.Get(), vibrationBtn.Get(), fullscreenBtn.Get(),
                            resolutionBtn.Get(), languageBtn.Get(), closeBtn.Get()})
    if (b) b->onClick.RemoveAllListeners();
  _activeObjects.clear();

  if (isMainMenu) {
    if (auto* own = GetComponent<GameProperties>()) gameProperties = own;
    // Back to the title menu is the only way out from here; the menu
    // buttons would only reload the scene the player is in.
    SetShown(mainMenuBtn.Get(), false);
    SetShown(startMenuBtn.Get(), false);
    if (closeBtn) closeBtn->onClick.AddListener([this] { ShowMenuPanel(); });
  } else {
    if (engine::GameObject* manager = engine().Find("Manager"))
      if (auto* gp = manager->GetComponent<GameProperties>()) gameProperties = gp;
    RunState& run = RunState::Of(*this);
    if (run.manager) run.windowActive = true;
    if (UIManager* ui = UIManager::Instance()) {
      HideAndRemember(ui->FuelIndicator.Get());
      HideAndRemember(ui->skinsBtn ? &ui->skinsBtn->gameObject() : nullptr);
      HideAndRemember(ui->upgradesBtn ? &ui->upgradesBtn->gameObject() : nullptr);
      HideAndRemember(ui->playBtn ? &ui->playBtn->gameObject() : nullptr);
      HideAndRemember(ui->prestigeBtn ? &ui->prestigeBtn->gameObject() : nullptr);
      HideAndRemember(ui->prestigePanel.Get());
      HideAndRemember(ui->prestigeShop.Get());
      HideAndRemember(ui->skinShop.Get());
      ui->HideLeftBtns();
      ui->HideRightBtns();
    }
    if (run.manager) {
      engine::Engine* e = &engine();
      // canMove decides what leaving means: when true, mainMenuBtn reloads the game scene; when
      // false, startMenuBtn loads the menu scene. fromGame keeps the choice, so that X in Update
      // presses the matching button.
      if (run.canMove) {
        fromGame = true;
        SetShown(startMenuBtn.Get(), false);
        SetShown(mainMenuBtn.Get(), true);
        if (mainMenuBtn) {
          mainMenuBtn->onClick.RemoveAllListeners();
          mainMenuBtn->onClick.AddListener([e] { e->LoadScene(kGameScene); });
        }
      } else {
        fromGame = false;
        SetShown(mainMenuBtn.Get(), false);
        SetShown(startMenuBtn.Get(), true);
        if (startMenuBtn) {
          startMenuBtn->onClick.RemoveAllListeners();
          startMenuBtn->onClick.AddListener([e] { e->LoadScene(kMenuScene); });
        }
      }
    }
    if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
  }

  // Comes after both branches because they may have replaced the gameProperties that ShowValues
  // reads.
  ShowValues();
  if (sfxBtn) sfxBtn->onClick.AddListener([this] { Sfx(); });
  if (musicBtn) musicBtn->onClick.AddListener([this] { Music(); });
  if (vibrationBtn) vibrationBtn->onClick.AddListener([this] { Vibtarions(); });
  if (fullscreenBtn) fullscreenBtn->onClick.AddListener([this] { ToggleFullscreen(); });
  if (resolutionBtn) resolutionBtn->onClick.AddListener([this] { ChangeResolution(); });
  if (languageBtn) languageBtn->onClick.AddListener([this] { ChangeLanguage(); });
}

// The language goes first because it doesn't need gameProperties; without that object the other
// labels keep their present text.
void SettingsPanel::ShowValues() {
  ShowLanguage();
  GameProperties* gp = gameProperties.Get();
  if (!gp) return;
  SetLabel(sfxTxt.Get(), gp->IsSfxEnable());
  SetLabel(musicTxt.Get(), gp->IsSoundEnable());
  SetLabel(vibrationTxt.Get(), gp->IsHapticEnable());
  SetLabel(fullscreenTxt.Get(), gp->IsFullScreen());
  if (resolutionTxt) Translator::ShowPlain(*resolutionTxt, gp->GetResolution());
}

void SettingsPanel::ShowLanguage() {
  engine::Label* label = languageTxt.Get();
  if (!label) return;
  // Each language under its own name, so a player lost in a foreign one
  // still finds theirs.
  if (Localization::forcedLanguage.empty())
    Translator::Show(*label, "Settings_SystemLanguage",
                     {Localization::GetTranslation("Language_Name", Localization::SystemLanguageCode())});
  else
    Translator::Show(*label, "Language_Name");
}

void SettingsPanel::ChangeLanguage() {
  const std::vector<std::string>& codes = Localization::LanguageCodes();
  const std::string& current = Localization::forcedLanguage;
  // An empty text stands for the system's language and is the stop between the last code and the
  // first. With codes a and b, empty leads to a, a to b, and b back to empty. A current code that
  // isn't in the list also leads to empty, because next is then left untouched.
  std::string next;
  if (current.empty()) {
    if (!codes.empty()) next = codes.front();
  } else {
    auto it = std::find(codes.begin(), codes.end(), current);
    if (it != codes.end() && ++it != codes.end()) next = *it;
  }
  Localization::ChooseLanguage(next);
  ShowLanguage();
}

// Reads the stored value, flips it, stores it and shows the flipped value. Music, Vibtarions and
// ToggleFullscreen work the same way, and without gameProperties a press does nothing.
void SettingsPanel::Sfx() {
  if (!gameProperties) return;
  const bool on = !gameProperties->IsSfxEnable();
  gameProperties->SetSfxEnable(on);
  SetLabel(sfxTxt.Get(), on);
}

// The music switch is kept as the Sound value; sound effects have their own Sfx value.
void SettingsPanel::Music() {
  if (!gameProperties) return;
  const bool on = !gameProperties->IsSoundEnable();
  gameProperties->SetSoundEnable(on);
  SetLabel(musicTxt.Get(), on);
}

void SettingsPanel::Vibtarions() {
  if (!gameProperties) return;
  const bool on = !gameProperties->IsHapticEnable();
  gameProperties->SetHapticEnable(on);
  SetLabel(vibrationTxt.Get(), on);
}

void SettingsPanel::ToggleFullscreen() {
  if (!gameProperties) return;
  const bool on = !gameProperties->IsFullScreen();
  gameProperties->SetFullScreen(on);
  SetLabel(fullscreenTxt.Get(), on);
}

void SettingsPanel::ChangeResolution() {
  if (!gameProperties) return;
  // The next resolution is picked by gameProperties, so the label has to read it back afterwards.
  gameProperties->SetNextResolution();
  if (resolutionTxt) Translator::ShowPlain(*resolutionTxt, gameProperties->GetResolution());
}

void SettingsPanel::Close() {
  panelActive = false;
  if (settingsPanel) settingsPanel->SetActive(false);
  for (const auto& go : _activeObjects)
    if (go) go->SetActive(true);
  _activeObjects.clear();
  // Outside the menu scene the run's windowActive flag, raised by Setup in pause mode, is lowered
  // again.
  if (engine().activeScene().name() != kMenuScene) {
    if (RunState& run = RunState::Of(*this); run.manager) run.windowActive = false;
    Invoke("CheckOilLevel", [this] { CheckOilLevel(); }, 0.001f);
  }
}

// If a shop or the prestige panel was open together with the fuel indicator, Close has just
// switched both back on. This hides the indicator again in that case.
void SettingsPanel::CheckOilLevel() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  const auto showing = [](const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); };
  if ((showing(ui->prestigePanel) || showing(ui->prestigeShop) || showing(ui->skinShop)) && ui->FuelIndicator)
    ui->FuelIndicator->SetActive(false);
}

// Unlike Close it restores no objects, since Setup leaves _activeObjects empty in title mode.
void SettingsPanel::ShowMenuPanel() {
  // A hidden panel must stop reading the controller, or the title menu and
  // the panel would both act on the same press.
  panelActive = false;
  if (settingsPanel) settingsPanel->SetActive(false);
  if (startMenu) startMenu->Setup();
}

// Acts only while settingsPanel is assigned and switched off. It activates the menu's object
// without calling its Setup, which ShowMenuPanel does.
void SettingsPanel::OpenMenu() {
  if (settingsPanel && !settingsPanel->activeSelf() && startMenu) startMenu->gameObject().SetActive(true);
}

void SettingsPanel::OnDisable() {
  // Disabling can also be part of destruction or quitting; the title menu is brought back only
  // when neither is under way.
  if (IsDestroyPending() || gameObject().IsDestroyPending() || engine().quitRequested()) return;
  if (startMenu && !startMenu->IsDestroyPending()) startMenu->gameObject().SetActive(true);
}

void SettingsPanel::SetBtnIndex(int value) {
  if (!delay) return;
  // The permission is spent even when the list is empty or the target is inactive, so a held stick
  // has to wait before it tries again.
  delay = false;
  const int n = static_cast<int>(btns.size());
  if (n == 0) return;
  // With 6 entries, going up from 0 gives -1 and wraps to 5, and going down from 5 gives 6 and
  // wraps to 0.
  if (value < 0) value = n - 1;
  if (value >= n) value = 0;
  ButtonWithIcon* entry = btns[static_cast<size_t>(value)].Get();
  if (entry && entry->gameObject().activeInHierarchy()) btnInd = value;
  RefreshHighlights();
}

void SettingsPanel::RefreshHighlights() {
  for (const auto& b : btns)
    if (b) b->HideActiveIcon();
  if (btnInd >= 0 && btnInd < static_cast<int>(btns.size()) && btns[static_cast<size_t>(btnInd)])
    btns[static_cast<size_t>(btnInd)]->ShowActiveIcon();
}

void SettingsPanel::Update() {
  InputController* input = InputController::Instance();
  if (!input) return;
  // Checked before panelActive because this press is what opens the panel. While the panel is open
  // it changes nothing, and the rest of the frame's input is skipped.
  if (input->Plus()) {
    // On the title menu the pause button opens the panel the way the
    // settings entry does, so that only one list answers the controller.
    if (startMenu && startMenu->gameObject().activeInHierarchy() && !panelActive) {
      startMenu->isPanelActive = false;
      startMenu->gameObject().SetActive(false);
      Setup(true);
    } else if (!panelActive) {
      Setup(false);
    }
    return;
  }
  if (!panelActive || openedFrame_ == time().FrameCount()) return;

  if (!isFromMainMenu) {
    if (input->X()) {
      engine::Button* b = fromGame ? mainMenuBtn.Get() : startMenuBtn.Get();
      // Visibility is checked because Setup leaves both buttons as they were when the run has no
      // manager.
      if (b && b->gameObject().activeInHierarchy()) {
        b->Press();
        return;
      }
    }
    if (input->Back()) {
      Close();
      return;
    }
  } else if (input->Back()) {
    ShowMenuPanel();
    return;
  }

  // The range check covers an empty btns, where btnInd may still be 0.
  if (input->Action() && btnInd >= 0 && btnInd < static_cast<int>(btns.size()))
    if (ButtonWithIcon* entry = btns[static_cast<size_t>(btnInd)].Get(); entry && entry->btn) entry->btn->Press();

  if (input->Up()) {
    SetBtnIndex(btnInd - 1);
    // Raised again at once, so that separate presses don't have to wait for the repeat time.
    delay = true;
  }
  if (input->Down()) {
    SetBtnIndex(btnInd + 1);
    delay = true;
  }
  const float v = input->Vertical();
  // A stick at rest raises delay and clears the timer, so the next push moves the focus
  // immediately. A held stick has to wait until delay is raised again. Negative values move down
  // the list, positive ones up.
  if (v == 0.0f) {
    delay = true;
    timer = 0.0f;
  } else if (v < 0.0f) {
    SetBtnIndex(btnInd + 1);
  } else {
    SetBtnIndex(btnInd - 1);
  }
  // Unscaled: the pause menu keeps its rhythm whatever the game's clock does.
  AdvanceNavigationRepeat(delay, timer, time().UnscaledDeltaTime(), kRepeatSeconds);
}

}  // namespace cubedig
