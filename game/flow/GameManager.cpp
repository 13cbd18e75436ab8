#include "game/flow/GameManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameplayHaptic.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/ShopCanvas.h"
#include "game/excavator/Control.h"
#include "game/excavator/Head.h"
#include "game/excavator/MoveDirection.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Sell.h"
#include "game/excavator/TapControl.h"
#include "game/excavator/Money.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/RunHooks.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/MessageCenter.h"
#include "game/foundation/GameProperties.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SingletonMB.h"
#include "game/foundation/SteamSaveable.h"
#include "game/level/Cam.h"
#include "game/level/Map.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"

namespace cubedig {

using engine::Log;

// ----------------------------------------------------------- properties

namespace {
// Saved floats become whole amounts by truncation; a damaged or enormous
// value saturates instead of overflowing the int.
int Truncated(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

int GameManager::Money() const { return Truncated(PlatformPrefs::GetFloat("Money")); }

void GameManager::SetMoneySpent(int value) {
  moneySpent = value;
  PlatformPrefs::SetFloat("MoneySpent", static_cast<float>(value));
}

int GameManager::PrestigePoints() const { return Truncated(PlatformPrefs::GetFloat("PrestigePoints")); }
int GameManager::LastLevelIndex() const { return PlatformPrefs::GetInt("LastLevelIndex"); }
void GameManager::SetLastLevelIndex(int value) { PlatformPrefs::SetInt("LastLevelIndex", value); }
int GameManager::_totalGameCount() const { return PlatformPrefs::GetInt(GAME_COUNT_PREF); }
void GameManager::Set_totalGameCount(int value) { PlatformPrefs::SetInt(GAME_COUNT_PREF, value); }
bool GameManager::IsDrawingLevel() const { return PlatformPrefs::GetInt(c_IsDrawingLevelKey) != 0; }
void GameManager::SetIsDrawingLevel(bool value) { PlatformPrefs::SetInt(c_IsDrawingLevelKey, value ? 1 : 0); }
int GameManager::ReturnCount() const { return PlatformPrefs::GetInt("Return_From_Game"); }
void GameManager::SetReturnCount(int value) { PlatformPrefs::SetInt("Return_From_Game", value); }
int GameManager::Currentlevel() const { return PlatformPrefs::GetInt("Level"); }

Sell* GameManager::PlayerSell() const {
  if (Sell* cached = playerSell_.Get(); cached && cached->IsPlayer && cached->gameObject().activeInHierarchy())
    return cached;
  playerSell_.Reset();
  for (Sell* sell : const_cast<GameManager*>(this)->engine().FindObjectsOfType<Sell>())
    if (sell->IsPlayer) {
      playerSell_ = sell;
      return sell;
    }
  return nullptr;
}

int GameManager::DeltaMoney() const {
  Sell* sell = PlayerSell();
  if (!sell) return 0;
  return Truncated(std::ceil(sell->deltaMoney));
}

MoveDirection* GameManager::Joystick() const { return _joystick.Get(); }

// ------------------------------------------------------------ lifecycle

void GameManager::Awake() {
  EcoTimer = 30.0f;
  PlatformPrefs::SetInt("Level", PlatformPrefs::GetInt("Level", 0));
  SetCameraAnimationSide(LevelPosType::Right);
  EcoMode = false;
}

void GameManager::Start() {
  moneySpent = 0;
  canMove = false;
  windowActive = false;
  PlatformPrefs::SetFloat("Money", std::max(0.0f, PlatformPrefs::GetFloat("Money")));
  SetMoneySpent(Truncated(PlatformPrefs::GetFloat("MoneySpent")));
  if (_duelModeUnlocked) _duelModeUnlocked->SetActive(false);
  if (ShopCanvas* shop = ShopCanvas::Instance()) {
    shop->Show();
    if (_menu) _menu->SetActive(true);
  }
  if (_sky) _sky->SetLocalPosition({random().Range(-13.0f, 1.4f), 7.57f, 1.43f});
  if (Preloader::OptimizationConfig.IsEnabled) {
    engine().time().SetMaximumDeltaTime(0.06f);
    RunHooks::SetSolverIterations(engine(), 2);
  }
  gameProperties = GetComponent<GameProperties>();
  if (auto* up = GetComponent<Upgrade>()) up->UpdateAllStage();
  StartCoroutine(FirstRunRoutine());
}

engine::Routine GameManager::FirstRunRoutine() {
  if (SteamSaveable::HasKey("FIRST_RUN_KEY")) co_return;
  co_await engine::Wait::EndOfFrame();
  co_await engine::Wait::Frame();
  co_await engine::Wait::EndOfFrame();
  PlatformPrefs::SetFloat("Money", 0.0f);
  SteamSaveable::SetBool("FIRST_RUN_KEY", true);
  RunHooks::ShopCheckButtons(engine());
}

// ------------------------------------------------------------- the run

void GameManager::StartGame() {
  if (finised || windowActive) return;
  if (Cam) Cam->custom = nullptr;
  if (_1) _1->SetColor(engine::Color(1, 1, 1, 1));
  if (_2) _2->SetColor(engine::Color(1, 1, 1, 1));
  if (_3) _3->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
  if (_outOf) _outOf->SetActive(false);
  if (_menu) _menu->SetActive(false);
  if (_game) _game->SetActive(true);
  RunHooks::HideRightBtns(engine());
  if (_outOfOilRv)
    if (auto* mini = _outOfOilRv->GetComponent<NoGasMiniGame>()) mini->NewGame();
  if (!IsDuelMode && currentOilUI) currentOilUI->StartSpendingOil();
  for (Head* head : engine().FindObjectsOfType<Head>()) head->SetKinematic(false);
  if (IsDuelMode || Preloader::ShowLevelAtBeginning.IsEnabled) {
    StartCoroutine(CameraRoutine());
    if (Cam) Cam->custom = nullptr;
  } else {
    SetCamBool("isGame", true);
  }
  if (MoveDirection* joy = _joystick.Get()) joy->gameObject().SetActive(true);
  if (auto* tap = GetComponent<TapControl>()) tap->StartControl();
  if (_joy) _joy->SetAnchoredPosition({0.0f, _joy->anchoredPosition().y});
  OnGameStart.Invoke();
  if (ShopCanvas* shop = ShopCanvas::Instance()) shop->Hide();
  canMove = true;
}

void GameManager::FirstLaunch() {
  StartGame();
  PlatformPrefs::SetInt("First", 1);
}

void GameManager::ActivateRenewable() {
  EcoMode = true;
  EcoTimer = 30.0f;
  StartGame();
}

engine::Routine GameManager::CameraRoutine() {
  if (Cam) {
    Cam->custom = Cam->_head;
    Cam->customFOV = Cam->originalFOV;
  }
  SetCamBool("isGame", true);
  co_await engine::Wait::Seconds(1.0f);
  if (Cam) Cam->custom = nullptr;
}

void GameManager::FinishLevel() {
  if (finised) return;
  WinFeedback();
  finised = true;
  MapCreatorEditor* generator = engine().FindObjectOfType<MapCreatorEditor>();
  bool bonus = RunHooks::IsBonusLevelActive(engine()) || (generator && generator->IsBonusLevel);
  if (!bonus) {
    PlatformPrefs::SetInt("Level", PlatformPrefs::GetInt("Level") + 1);
    if (generator) SetLastLevelIndex(generator->thisLevelIndex);
    SetMoneySpent(0);
    RunHooks::ProgressMissionCompleteLevel(engine());
    if (!Preloader::Transition.IsEnabled) RunHooks::ResetAllSells(*this);
  }
  const bool duel = RunHooks::DuelManagerExists(engine());
  if (Preloader::BetterWinScreen.IsEnabled && !duel) {
    Log::Message("Finish2");
    if (auto* hub = MessageCenter::Instance()) {
      engine::Ref<GameManager> self(this);
      hub->ShowEndScreen.Invoke(
          EndScreenMode::LevelCompelete,
          [self] {
            if (!self) return;
            Log::Message("Finish3");
            PlatformPrefs::SetFloat("Money", PlatformPrefs::GetFloat("Money") + 2.0f * self->DeltaMoney());
            if (auto* money = cubedig::Money::Instance()) money->UpdateValue();
            self->StartCoroutine(self->RestartRoutine(1.0f));
          },
          [self] {
            if (self) self->StartCoroutine(self->RestartRoutine(0.0f));
          });
    }
    return;
  }
  if (duel) {
    Log::Message("Finish4");
    if (auto* tap = GetComponent<TapControl>()) tap->StopControl();
    RunHooks::DuelGameFinished(engine());
    return;
  }
  if (Preloader::Transition.IsEnabled) {
    Log::Message("Finish5");
    RunHooks::StartTransition(engine());
    return;
  }
  if (_finish) {
    int delta = DeltaMoney();
    _finish->Setup(PlatformPrefs::GetInt("Level"), delta != 0 ? delta : 200);
  }
}

engine::Routine GameManager::RestartRoutine(float delay) {
  Log::Message("Restart");
  co_await engine::Wait::Seconds(delay);
  if (Preloader::Transition.IsEnabled) {
    RunHooks::StartTransition(engine());
  } else if (Preloader::CityBuilderConfig.IsEnabled && engine().HasScene("CityBuilder")) {
    engine().LoadScene("CityBuilder");
  } else if (Preloader::DrawYourOwnLevel.IsEnabled && engine().HasScene("Drawing")) {
    engine().LoadScene("Drawing");
  } else {
    engine().LoadSceneAsync("GamePlay");
  }
}

void GameManager::OilLostOilRV() {
  if (auto* tap = GetComponent<TapControl>()) tap->StopControl();
  if (finised) return;
  if (_game) _game->SetActive(false);
  LostFuelFeedback();
  if (Preloader::BetterWinScreen.IsEnabled) {
    if (auto* hub = MessageCenter::Instance()) {
      engine::Ref<GameManager> self(this);
      hub->ShowEndScreen.Invoke(
          EndScreenMode::NoOIl, [self] { if (self) self->FIllTank(false); },
          [self] { if (self) self->EndGame(); });
    }
    return;
  }
  canMove = false;
  if (_outOfOilRv) {
    _outOfOilRv->SetActive(true);
    if (auto* mini = _outOfOilRv->GetComponent<NoGasMiniGame>()) mini->Setup();
  }
}

void GameManager::FIllTank(bool afterMiniGame) {
  if (_outOfOilRv) _outOfOilRv->SetActive(false);
  if (_game) _game->SetActive(true);
  if (currentOilUI) {
    currentOilUI->AnimateOil();
    if (afterMiniGame) currentOilUI->RefillAfterMiniGame();
    else currentOilUI->UpdateValues();
    currentOilUI->StartSpendingOil();
  }
  if (auto* tap = GetComponent<TapControl>()) tap->StartControl();
}

void GameManager::ContinueAfterMiniGame() {
  FIllTank(true);
  canMove = true;
}

void GameManager::GetXMoney() {
  PlatformPrefs::SetFloat("Money", PlatformPrefs::GetFloat("Money") + 2.0f * static_cast<float>(DeltaMoney()));
  if (auto* money = cubedig::Money::Instance()) money->UpdateValue();
  EndGame();
}

void GameManager::EndGame() {
  // A finished level has already banked its money through the finish
  // screen; ending the run again must not bank it a second time.
  if (finised) return;
  canMove = false;
  for (auto* panel : {_outOf.Get(), _outOfOilRv.Get(), _outOfMoneyRv.Get(), _bonusLevelRv.Get()})
    if (panel) panel->SetActive(false);
  int delta = DeltaMoney();
  if (auto* inventory = InventoryManager::Instance())
    inventory->AddMoney(static_cast<float>(delta != 0 ? delta : 200));
  FinishGame();
}

void GameManager::OilLostNoRV() {
  if (finised) return;
  LostFuelFeedback();
  if (Preloader::BetterWinScreen.IsEnabled) {
    if (auto* hub = MessageCenter::Instance()) {
      engine::Ref<GameManager> self(this);
      hub->ShowEndScreen.Invoke(
          EndScreenMode::LevelFailed, [self] { if (self) self->GetXMoney(); },
          [self] {
            if (!self) return;
            self->FinishGame();
            if (self->_outOf) self->_outOf->SetActive(false);
          });
    }
    return;
  }
  if (_outOf) _outOf->SetActive(true);
  if (_game) _game->SetActive(false);
  StartCoroutine(ShortResultRoutine());
  if (_earned) _earned->SetText("+" + std::to_string(DeltaMoney()) + "$");
}

engine::Routine GameManager::ShortResultRoutine() {
  co_await engine::Wait::Seconds(0.5f);
  FinishGame();
  co_await engine::Wait::Seconds(0.9f);
  if (_outOf) _outOf->SetActive(false);
}

void GameManager::BackToMenu() {
  if (finised) return;
  if (_outOf) _outOf->SetActive(true);
  if (_game) _game->SetActive(false);
  StartCoroutine(LongResultRoutine());
  if (_earned) _earned->SetText("+" + std::to_string(DeltaMoney()) + "$");
  if (currentOilUI) currentOilUI->UpdateValues();
  if (_1) _1->SetColor(engine::Color(0, 0, 0, 0));
  if (_2) _2->SetColor(engine::Color(0, 0, 0, 0));
  if (_3) _3->SetColor(engine::Color(0, 0, 0, 0));
  if (currentOilUI) currentOilUI->StopSpend();
  if ((Preloader::ShowLevelAtBeginning.IsEnabled || Preloader::Transition.IsEnabled) && Cam) Cam->ShowWholeLevel();
  if (auto* tap = GetComponent<TapControl>()) tap->StopControl();
}

engine::Routine GameManager::LongResultRoutine() {
  co_await engine::Wait::Seconds(0.4f);
  FinishGame();
  co_await engine::Wait::Seconds(0.5f);
  co_await engine::Wait::Seconds(0.9f);
  if (_outOf)
    if (auto* anim = _outOf->GetComponent<engine::Animator>()) anim->SetBool("canContinue", false);
  if (_outOf) _outOf->SetActive(false);
}

void GameManager::FinishGame() {
  canMove = false;
  if (finised) return;
  if (PlatformPrefs::HasKey("__PrestigePerformed") && PlatformPrefs::GetInt("__PrestigePerformed") == 1) {
    PlatformPrefs::SetInt("__PrestigePerformed", 0);
    if (auto* money = cubedig::Money::Instance()) money->gameObject().SetActive(false);
    RunHooks::HidePrestigePointsCounter(engine());
    RestartLevelAfterComplete();
    return;
  }
  EcoMode = false;
  Set_totalGameCount(_totalGameCount() + 1);
  if (_game) _game->SetActive(false);
  BoostLevel = false;
  if (currentOilUI) currentOilUI->UpdateValues();
  if (auto* up = GetComponent<Upgrade>()) up->UpdateAllStage();
  if (auto* tap = GetComponent<TapControl>()) tap->StopControl();
  SetCamBool("isGame", false);
  RunHooks::ShopCheckButtons(*this);
  RunHooks::ShowRightBtns(engine());
  MapCreatorEditor* generator = engine().FindObjectOfType<MapCreatorEditor>();
  auto bonusTest = [&] {
    return RunHooks::IsBonusLevelActive(engine()) || (generator && generator->IsBonusLevel);
  };
  if (bonusTest() && generator) generator->GenerateLevel();
  if (auto* map = engine().FindObjectOfType<Map>()) map->ResetMap();
  if (Preloader::BonusLevelConfig.IsEnabled) RunHooks::ApplySkin(engine());
  if (_joy) _joy->SetAnchoredPosition({-1000.0f, _joy->anchoredPosition().y});
  if (bonusTest()) Invoke("ResetProgress", [this] { ResetProgress(); }, 0.9f);
  else ResetProgress();
  if (Cam) Cam->SetZeroPos();
  if (Sell* sell = PlayerSell()) sell->ResetMultyplyer();
  RunHooks::AfterRunBoosters(engine());
  OnGameEnd.Invoke();
}

void GameManager::ResetProgress() {
  SetReturnCount(ReturnCount() + 1);
  if (Preloader::Transition.IsEnabled && engine().activeScene().name() != "GamePlay_Transition") {
    LoadIntoTransition();
    return;
  }
  if (_menu) _menu->SetActive(true);
  if (auto* progress = Progress::Instance()) progress->ResetCount();
  if (ShopCanvas* shop = ShopCanvas::Instance()) shop->Show();
}

void GameManager::ShowBonusLevelRVScreen() {
  if (finised) return;
  if (_bonusLevelRv) _bonusLevelRv->SetActive(true);
  if (_game) _game->SetActive(false);
  LostFuelFeedback();
}

void GameManager::FinishBonusLevel() {
  if (finised) return;
  WinFeedback();
  StartCoroutine(FinishBonusLevelRoutine());
}

engine::Routine GameManager::FinishBonusLevelRoutine() {
  co_await engine::Wait::Seconds(2.0f);
  engine().LoadSceneAsync("GamePlay");
}

void GameManager::ShowPrestigePanel() { RunHooks::SetupPrestigePanel(engine()); }

void GameManager::Prestige(int points) {
  PlatformPrefs::SetFloat("Money", 0.0f);
  PlatformPrefs::SetFloat("MoneySpent", 0.0f);
  PlatformPrefs::SetInt("Level", 0);
  PlatformPrefs::SetInt("__PrestigePerformed", 1);
  RunHooks::ResetAllSellsSingle(engine());
  if (auto* inventory = InventoryManager::Instance()) inventory->AddPrestigePoints(points);
  SetMoneySpent(0);
  if (auto* up = engine().FindObjectOfType<Upgrade>()) up->UpdateAllStage();
  RunHooks::ShopCheckButtonsSingle(engine());
  // The counter may sit on its own object in a scene; the label must not
  // keep the old level number after the reset.
  Progress* progress = GetComponent<Progress>();
  if (!progress) progress = Progress::Instance();
  if (progress) progress->SetLevelText(1);
  if (auto* generator = engine().FindObjectOfType<MapCreatorEditor>()) {
    generator->ResetCubes();
    generator->GetCurrentLevel(0);
  }
}

void GameManager::RestartLevelAfterComplete() {
  engine().LoadScene("GamePlay");
  PlatformPrefs::SetInt("__PrestigePerformed", 0);
}

void GameManager::TryShowSkinUnlock() {
  if (!RunHooks::ShowUnlockedSkin(engine())) TryShowDuelUnlocked();
}

void GameManager::TryShowDuelUnlocked() {
  if (!_duelModeUnlocked) return;
  _duelModeUnlocked->SetActive(false);
  if (Preloader::DuelFightModeConfig.IsEnabled && PlatformPrefs::GetInt("Level") > 0 &&
      PlatformPrefs::GetInt("Duel_Unlock_Shown") == 0) {
    PlatformPrefs::SetInt("Duel_Unlock_Shown", 1);
    _duelModeUnlocked->SetActive(true);
  }
}

void GameManager::ReplaceControls(MoveDirection* joystick, bool tapControl) {
  _joystick = joystick;
  if (joystick) joystick->gameObject().SetActive(false);
  if (tapControl) {
    auto* tap = GetComponent<TapControl>();
    if (Control && tap) Control->ReplaceJoystick(tap);
    RunHooks::SetGameplayAudioJoystick(*this, tap);
    if (tap) tap->tapControlChosen = true;
    if (!RunHooks::DuelManagerExists(engine()))
      if (engine::GameObject* oilObject = engine().Find("Oil"))
        if (auto* oil = oilObject->GetComponent<Oil>()) oil->joystick = tap;
    if (joystick)
      if (auto* rect = joystick->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({-1000.0f, 0.0f});
  } else {
    if (Control) Control->ReplaceJoystick(joystick);
    RunHooks::SetGameplayAudioJoystick(*this, joystick);
  }
  GameplayHaptic = GetComponent<cubedig::GameplayHaptic>();
}

void GameManager::SetCamBool(const char* name, bool value) {
  if (_camAnim) _camAnim->SetBool(name, value);
}

void GameManager::SetCameraAnimationSide(LevelPosType type) {
  SetCamBool("right", type == LevelPosType::Right);
  SetCamBool("left", type == LevelPosType::Left);
  SetCamBool("top", type == LevelPosType::Top);
  SetCamBool("bottom", type == LevelPosType::Arch);
}

void GameManager::LoadIntoDuel() { engine().LoadScene("DuelGame"); }
void GameManager::LoadIntoMain() { engine().LoadScene("GamePlay"); }

void GameManager::StartLoadIntoTransition() {
  _asyncTransition = engine().LoadSceneAsync("GamePlay_Transition");
  if (_asyncTransition) _asyncTransition->allowSceneActivation = false;
}

void GameManager::LoadIntoTransition() {
  if (_asyncTransition) _asyncTransition->allowSceneActivation = true;
  else engine().LoadScene("GamePlay_Transition");
}

void GameManager::OpponentUpgraded() {
  for (Head* head : engine().FindObjectsOfType<Head>()) head->SetKinematic(false);
}

void GameManager::PlayerUpgraded() {
  if (MoveDirection* joy = _joystick.Get()) joy->gameObject().SetActive(true);
  if (auto* tap = GetComponent<TapControl>()) tap->StartControl();
  OpponentUpgraded();
}

void GameManager::WinFeedback() { RunHooks::Win(*this); }
void GameManager::LostFuelFeedback() { RunHooks::LostFuel(*this); }

}  // namespace cubedig
