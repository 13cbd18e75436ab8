#include "game/flow/StartMenu.h"
#include "game/foundation/SceneNames.h"
#include "game/ui/NavigationRepeat.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/excavator/InputController.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/run/FeatureSlots.h"

namespace cubedig {

void StartMenu::Awake() { loading = true; }

void StartMenu::Start() {
  Setup();
  if (firstInit)
    StartCoroutine(InputDelay());
  else
    loading = false;
}

engine::Routine StartMenu::InputDelay() {
  // This desktop build has no platform splash screen to wait for; the scene
  // check keeps the menu deaf while it is being built behind the boot scene.
  co_await engine::Wait::Until([this] {
    const engine::Scene& s = engine().activeScene();
    return s.isLoaded() && s.name() == SceneNames::MainMenu;
  });
  co_await engine::Wait::Seconds(kRepeatSeconds);
  loading = false;
  firstInit = false;
}

void StartMenu::Setup() {
  if (loadingPanel) loadingPanel->SetActive(false);
  gameObject().SetActive(true);
  setupFrame_ = time().FrameCount();
  isPanelActive = true;
  delay = true;
  timer = 0.0f;
  SetBtnIndex(0);
  delay = true;  // selecting the first entry is not a move: the next press counts
  for (engine::Button* b : {playBtn.Get(), settingsBtn.Get(), eShopBtn.Get(), quitBtn.Get()})
    if (b) b->onClick.RemoveAllListeners();
  if (playBtn) playBtn->onClick.AddListener([this] { LoadGame(); });
  if (settingsBtn) settingsBtn->onClick.AddListener([this] { OpenSettings(); });
  if (quitBtn) quitBtn->onClick.AddListener([this] { QuitGame(); });
  // The store has nothing to open on this platform.
  if (eShopBtn) eShopBtn->onClick.AddListener([] {});
}

void StartMenu::OpenSettings() {
  isPanelActive = false;
  gameObject().SetActive(false);
  if (auto* panel = SlotAs<SettingsScreen>(settingsPanel)) panel->Setup(true);
}

void StartMenu::QuitGame() { engine().Quit(); }

void StartMenu::LoadGame() {
  if (load_) return;  // one load at a time, however often play is pressed
  loading = true;
  if (loadingPanel) loadingPanel->SetActive(true);
  load_ = engine().LoadSceneAsync(kGameScene);
  if (!load_) {
    // The game scene is missing from this build: back to a working menu.
    engine::Log::Warning("StartMenu: the scene \"GamePlay\" is not in this build");
    if (loadingPanel) loadingPanel->SetActive(false);
    loading = false;
    return;
  }
  load_->allowSceneActivation = true;
  if (loadingProgress) loadingProgress->SetFillAmount(0.0f);
  StartCoroutine(LoadRoutine());
}

engine::Routine StartMenu::LoadRoutine() {
  std::shared_ptr<engine::AsyncOperation> op = load_;
  while (op && !op->isDone()) {
    if (loadingProgress) loadingProgress->SetFillAmount(op->progress());
    co_await engine::Wait::Frame();
  }
}

void StartMenu::SetBtnIndex(int index) {
  if (!delay) return;
  delay = false;
  const int n = static_cast<int>(btns.size());
  if (n == 0) return;
  auto wrap = [n](int i) { return i < 0 ? n - 1 : (i >= n ? 0 : i); };
  auto shown = [this](int i) {
    const ButtonWithIcon* entry = btns[static_cast<size_t>(i)].Get();
    return entry && entry->gameObject().activeSelf();
  };
  // An entry that hid itself (the store, on this platform) is passed over
  // in the direction of the move: the focus never rests where nothing shows.
  const int step = index < btnInd ? -1 : 1;
  index = wrap(index);
  for (int tries = 1; tries < n && !shown(index); ++tries) index = wrap(index + step);
  btnInd = index;
  RefreshHighlights();
}

void StartMenu::RefreshHighlights() {
  for (const auto& b : btns)
    if (b) b->HideActiveIcon();
  if (btnInd >= 0 && btnInd < static_cast<int>(btns.size()) && btns[static_cast<size_t>(btnInd)])
    btns[static_cast<size_t>(btnInd)]->ShowActiveIcon();
}

void StartMenu::Update() {
  if (loading || setupFrame_ == time().FrameCount()) return;
  InputController* input = InputController::Instance();
  if (!input) return;
  if (input->Action() && btnInd >= 0 && btnInd < static_cast<int>(btns.size())) {
    if (ButtonWithIcon* entry = btns[static_cast<size_t>(btnInd)].Get(); entry && entry->btn) {
      entry->btn->Press();
      if (loading || !gameObject().activeInHierarchy()) return;
    }
  }
  if (input->Up()) {
    SetBtnIndex(btnInd - 1);
    delay = true;
  }
  if (input->Down()) {
    SetBtnIndex(btnInd + 1);
    delay = true;
  }
  const float v = input->Vertical();
  if (v == 0.0f) {
    delay = true;
    timer = 0.0f;
  } else if (v < 0.0f) {
    SetBtnIndex(btnInd + 1);
  } else {
    SetBtnIndex(btnInd - 1);
  }
  AdvanceNavigationRepeat(delay, timer, time().UnscaledDeltaTime(), kRepeatSeconds);
}

}  // namespace cubedig
