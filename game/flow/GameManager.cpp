/*
 * Directs a run from the menu through digging to its end, and decides what is saved, paid and
 * loaded next. StartGame opens a run; the events wired up in ListenToTheRun bring back its
 * outcome, either a finished level or an empty tank. A finished level goes through FinishLevel,
 * which holds its changes in one save step until a reward path commits it, and then on to another
 * scene. A run that ends without finishing the level goes through FinishGame, which resets the
 * scene in place for another try. The flag finised separates the two: once it is set, the methods
 * that start or end a run return early. Flags such as canMove and windowActive live in the shared
 * RunState.
 */
#include "game/flow/GameManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameplayAudio.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/UIAudio.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopCanvas.h"
#include "game/economy/UIManager.h"
#include "game/inventory/Balances.h"
#include "game/inventory/InventoryManager.h"
#include "game/excavator/Control.h"
#include "game/excavator/Head.h"
#include "game/run/MoveDirection.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Sell.h"
#include "game/excavator/TapControl.h"
#include "game/excavator/Money.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/FinishScreen.h"
#include "game/foundation/GameProperties.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/SingletonMB.h"
#include "game/foundation/SteamSaveable.h"
#include "game/level/Cam.h"
#include "game/level/Map.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "game/run/AfterLevel.h"
#include "game/run/FeatureSlots.h"
#include "game/run/MessageCenter.h"
#include "game/run/RunModes.h"
#include "game/flow/SaveKeys.h"
#include "game/level/SaveKeys.h"
#include "game/run/SaveKeys.h"

namespace cubedig {

using engine::Log;

// ----------------------------------------------------------- properties

int GameManager::Money() const { return Balances::WholeMoney(); }
void GameManager::SetMoneySpent(int value) { state().SetMoneySpent(value); }
int GameManager::PrestigePoints() const { return Balances::WholePrestigePoints(); }
int GameManager::LastLevelIndex() const { return PlatformPrefs::GetInt(LevelKeys::LastLevelIndex); }
void GameManager::SetLastLevelIndex(int value) { PlatformPrefs::SetInt(LevelKeys::LastLevelIndex, value); }
int GameManager::_totalGameCount() const { return PlatformPrefs::GetInt(GAME_COUNT_PREF); }
void GameManager::Set_totalGameCount(int value) { PlatformPrefs::SetInt(GAME_COUNT_PREF, value); }
bool GameManager::IsDrawingLevel() const { return PlatformPrefs::GetInt(c_IsDrawingLevelKey) != 0; }
void GameManager::SetIsDrawingLevel(bool value) { PlatformPrefs::SetInt(c_IsDrawingLevelKey, value ? 1 : 0); }
int GameManager::ReturnCount() const { return PlatformPrefs::GetInt(FlowKeys::ReturnFromGame); }
void GameManager::SetReturnCount(int value) { PlatformPrefs::SetInt(FlowKeys::ReturnFromGame, value); }
// The stored level starts at 0 and FinishLevel raises it by one, so it equals the levels completed
// since the last prestige. Prestige shows 1 on the label for a stored 0.
int GameManager::Currentlevel() const { return PlatformPrefs::GetCount(LevelKeys::Level, LevelKeys::kMaxLevel); }

// Finds the player's Sell and remembers it. The cached one is reused only while it is still marked
// as the player's and active in the scene; otherwise the scene is searched again. Returns null
// when there is none, which DeltaMoney turns into 0.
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
  // Rounds up before converting, so a fraction earned counts as a whole coin: 12.3 becomes 13.
  return Balances::Whole(std::ceil(sell->deltaMoney));
}

MoveDirection* GameManager::Joystick() const { return state().joystick.Get(); }

// ------------------------------------------------------------ lifecycle

void GameManager::Awake() {
  RunState& run = state();
  run.manager = this;
  run.EcoTimer = 30.0f;
  // Writes back the value just read, so the key exists from here on even on a fresh profile, where
  // it becomes 0.
  PlatformPrefs::SetInt(LevelKeys::Level, PlatformPrefs::GetInt(LevelKeys::Level, 0));
  SetCameraAnimationSide(LevelPosType::Right);
  run.EcoMode = false;
  ListenToTheRun();
}

// What the parts below announce, and what the manager makes of it.
void GameManager::ListenToTheRun() {
  // Wired up in Awake, so the listeners stand before this manager's Start runs. The two mini-game
  // outcomes part here: a win refills the tank and resumes the run, a loss pays out and ends it.
  RunEvents& run = events();
  engine::Listen(run.levelCompleted, *this, [this] { FinishLevel(); });
  engine::Listen(run.tankEmpty, *this, [this] { OilLostOilRV(); });
  engine::Listen(run.miniGameWon, *this, [this] { ContinueAfterMiniGame(); });
  engine::Listen(run.miniGameLost, *this, [this] { EndGame(); });
  engine::Listen(run.prestigeTaken, *this, [this](int points) { Prestige(points); });
  engine::Listen(run.levelSideChosen, *this, [this](LevelPosType side) { SetCameraAnimationSide(side); });
  engine::Listen(run.controlsChosen, *this,
                 [this](MoveDirection* joystick, bool tap) { ReplaceControls(joystick, tap); });
  engine::Listen(run.hapticRequested, *this, [this](HapticType type) { PlayHaptic(type); });
  engine::Listen(run.uiSoundRequested, *this, [this](UISoundType type) { PlayUISound(type); });
}

// Does nothing when the scene has no haptic player. ReplaceControls sets that player from this
// object.
void GameManager::PlayHaptic(HapticType type) {
  if (cubedig::GameplayHaptic* haptic = state().GameplayHaptic.Get()) haptic->PlayHaptic(type);
}

void GameManager::PlayUISound(UISoundType type) {
  if (cubedig::UIAudio* audio = state().UIAudio.Get()) audio->PlaySound(type);
}

void GameManager::Start() {
  RunState& run = state();
  run.moneySpent = 0;
  run.canMove = false;
  run.windowActive = false;
  // A negative saved balance is lifted to 0 before anything in the scene spends from it.
  Balances::SetMoney(scene(), std::max(0.0f, Balances::Money()));
  // Restores the saved amount over the 0 set above, so spending carries over between sessions
  // until FinishLevel or Prestige clears it.
  SetMoneySpent(Balances::Whole(PlatformPrefs::GetFloat(RunKeys::MoneySpent)));
  if (_duelModeUnlocked) _duelModeUnlocked->SetActive(false);
  if (ShopCanvas* shop = ShopCanvas::Instance()) {
    shop->Show();
    if (_menu) _menu->SetActive(true);
  }
  if (_sky) _sky->SetLocalPosition({random().Range(-13.0f, 1.4f), 7.57f, 1.43f});
  if (Preloader::OptimizationConfig.IsEnabled) {
    engine().time().SetMaximumDeltaTime(0.06f);
    // Fewer solver iterations make each physics step cheaper at the price of less exact contacts.
    if (auto* physics = engine().GetSystem<engine::PhysicsSystem>()) physics->SetSolverIterations(2);
  }
  gameProperties = GetComponent<GameProperties>();
  if (auto* up = GetComponent<Upgrade>()) up->UpdateAllStage();
  StartCoroutine(FirstRunRoutine());
}

// Empties the wallet once per profile. It waits into the next frame so that start-up code has run
// before the balance is overwritten. The key is written only after the reset, so a first launch
// that stops earlier repeats it next time.
engine::Routine GameManager::FirstRunRoutine() {
  if (SteamSaveable::HasKey(FlowKeys::FirstRun)) co_return;
  co_await engine::Wait::EndOfFrame();
  co_await engine::Wait::Frame();
  co_await engine::Wait::EndOfFrame();
  Balances::SetMoney(scene(), 0.0f);
  SteamSaveable::SetBool(FlowKeys::FirstRun, true);
  // The buttons are checked again because the balance has just changed.
  if (Shop* shop = Shop::Instance()) shop->CheckButtons();
}

// ------------------------------------------------------------- the run

void GameManager::StartGame() {
  RunState& run = state();
  // Refuses to start after a finished level, whose scene is about to be replaced, and while a
  // window such as the finish screen is open.
  if (finised || run.windowActive) return;
  cubedig::Cam* Cam = run.Cam.Get();
  if (Cam) Cam->custom = nullptr;
  if (_1) _1->SetColor(engine::Color(1, 1, 1, 1));
  if (_2) _2->SetColor(engine::Color(1, 1, 1, 1));
  if (_3) _3->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
  if (_outOf) _outOf->SetActive(false);
  if (_menu) _menu->SetActive(false);
  if (_game) _game->SetActive(true);
  if (UIManager* ui = UIManager::Instance()) ui->HideRightBtns();
  if (_outOfOilRv)
    if (auto* mini = _outOfOilRv->GetComponent<NoGasMiniGame>()) mini->NewGame();
  // A duel spends no oil, so its runs cannot end on an empty tank through this route.
  if (!run.IsDuelMode && run.currentOilUI) run.currentOilUI->StartSpendingOil();
  for (Head* head : engine().FindObjectsOfType<Head>()) head->SetKinematic(false);
  if (run.IsDuelMode || Preloader::ShowLevelAtBeginning.IsEnabled) {
    StartCoroutine(CameraRoutine());
    if (Cam) Cam->custom = nullptr;
  } else {
    SetCamBool("isGame", true);
  }
  if (MoveDirection* joy = run.joystick.Get()) joy->gameObject().SetActive(true);
  if (auto* tap = GetComponent<TapControl>()) tap->StartControl();
  // FinishGame parks the joystick panel at x = -1000 between runs; this brings it back and keeps
  // its height.
  if (_joy) _joy->SetAnchoredPosition({0.0f, _joy->anchoredPosition().y});
  events().OnGameStart.Invoke();
  if (ShopCanvas* shop = ShopCanvas::Instance()) shop->Hide();
  // Movement is allowed last, after the listeners of OnGameStart have been called and the shop is
  // hidden.
  run.canMove = true;
}

void GameManager::FirstLaunch() {
  StartGame();
  PlatformPrefs::SetInt(RunKeys::First, 1);
}

void GameManager::ActivateRenewable() {
  // Set ahead of StartGame so that listeners of OnGameStart already see the mode. FinishGame
  // switches it off again.
  state().EcoMode = true;
  state().EcoTimer = 30.0f;
  StartGame();
}

engine::Routine GameManager::CameraRoutine() {
  // The camera can disappear during the one-second wait, so it is held by reference and tested
  // again afterwards.
  engine::Ref<cubedig::Cam> Cam = state().Cam;
  if (Cam) {
    Cam->custom = Cam->_head;
    Cam->customFOV = Cam->originalFOV;
  }
  SetCamBool("isGame", true);
  co_await engine::Wait::Seconds(1.0f);
  if (Cam) Cam->custom = nullptr;
}

void GameManager::FinishLevel() {
  // Completion can be announced more than once. Without this guard a second announcement would
  // count another level. Nothing in this class sets the flag back; a newly loaded scene brings a
  // new manager.
  if (finised) return;
  // The level with its resets and its reward is one save step, held open
  // until the player takes the reward: a crash or a closed window before
  // that plays the level again instead of counting it unpaid.
  levelStep_.Open();
  WinFeedback();
  finised = true;
  MapCreatorEditor* generator = engine().FindObjectOfType<MapCreatorEditor>();
  const RunModes& modes = RunModes::Of(*this);
  bool bonus = modes.bonusLevelActive || (generator && generator->IsBonusLevel);
  // A duel's picture is not a level of the main game: it counts no level,
  // resets no upgrades and advances no mission.
  if (!bonus && !modes.duel) {
    // The bounded read keeps the stored number from growing without limit.
    PlatformPrefs::SetInt(LevelKeys::Level, PlatformPrefs::GetCount(LevelKeys::Level, LevelKeys::kMaxLevel) + 1);
    if (generator) SetLastLevelIndex(generator->thisLevelIndex);
    // Spending belongs to one level, so it restarts together with the sells reset below.
    SetMoneySpent(0);
    events().missionProgress.Invoke(SkinMissionType::CompleteLevel, 1);
    // The shop is the scene's single one; it sits on the shop canvas.
    if (!Preloader::Transition.IsEnabled)
      if (Shop* shop = Shop::Instance()) shop->ResetAllSells();
  }
  const bool duel = modes.duel;
  if (Preloader::BetterWinScreen.IsEnabled && !duel) {
    // Held only while an end screen is there to close the step.
    if (auto* hub = MessageCenter::Instance(); hub && hub->ShowEndScreen.Count() > 0) {
      engine::Ref<GameManager> self(this);
      hub->ShowEndScreen.Invoke(
          EndScreenMode::LevelCompelete,
          [self] {
            if (!self) return;
            // Paid before the commit so that the money and the level reach the save together. With
            // 150 earned, this choice adds 300.
            Balances::AddMoney(self->scene(), 2.0f * static_cast<float>(self->DeltaMoney()));
            self->CommitLevelStep();
            if (auto* money = cubedig::Money::Instance()) money->UpdateValue();
            // The one-second delay leaves time to see the new balance before the scene changes.
            self->StartCoroutine(self->RestartRoutine(1.0f));
          },
          [self] {
            if (!self) return;
            self->CommitLevelStep();
            self->StartCoroutine(self->RestartRoutine(0.0f));
          });
      return;
    }
    CommitLevelStep();
    return;
  }
  if (duel) {
    if (auto* tap = GetComponent<TapControl>()) tap->StopControl();
    // Committed before the event, whose listeners may leave the scene.
    CommitLevelStep();
    events().levelFinishedInDuel.Invoke();
    return;
  }
  if (Preloader::Transition.IsEnabled) {
    CommitLevelStep();
    events().transitionRequested.Invoke();
    return;
  }
  if (!_finish) {
    CommitLevelStep();
    return;
  }
  int delta = DeltaMoney();
  // The finish screen commits the step itself, from Continue. A level that earned nothing still
  // offers 200; one that earned 35 offers 35.
  _finish->Setup(PlatformPrefs::GetCount(LevelKeys::Level, LevelKeys::kMaxLevel), delta != 0 ? delta : 200);
}

engine::Routine GameManager::RestartRoutine(float delay) {
  Log::Message("Restart");
  co_await engine::Wait::Seconds(delay);
  // Reached only after the reward is committed, so whatever follows may change the scene freely.
  AfterLevel();
}

void GameManager::AfterLevel() {
  // The journey, the chest room, the city and the drawing screen register
  // their steps with their scene parts; none applying means the next level.
  if (cubedig::AfterLevel::Of(*this).RunFirst().empty()) engine().LoadSceneAsync(SceneNames::GamePlay);
}

void GameManager::OilLostOilRV() {
  // Stands ahead of the finised check, so tap steering stops even when the tank runs dry on a
  // level that has just been completed.
  if (auto* tap = GetComponent<TapControl>()) tap->StopControl();
  if (finised) return;
  if (_game) _game->SetActive(false);
  LostFuelFeedback();
  if (Preloader::BetterWinScreen.IsEnabled) {
    // Held only while an end screen is there to close the step.
    if (auto* hub = MessageCenter::Instance(); hub && hub->ShowEndScreen.Count() > 0) {
      engine::Ref<GameManager> self(this);
      // The first choice refills the tank and goes on with the same run, the second pays out and
      // ends it. Both test the manager, as the screen may answer after it is gone.
      hub->ShowEndScreen.Invoke(
          EndScreenMode::NoOIl, [self] { if (self) self->FIllTank(false); },
          [self] { if (self) self->EndGame(); });
    }
    return;
  }
  // Only this panel route blocks movement; the end-screen route above has returned already. That
  // is why ContinueAfterMiniGame has to allow it again while FIllTank leaves it alone.
  state().canMove = false;
  if (_outOfOilRv) {
    _outOfOilRv->SetActive(true);
    if (auto* mini = _outOfOilRv->GetComponent<NoGasMiniGame>()) mini->Setup();
  }
}

// Resumes a run stopped by OilLostOilRV: it undoes the panel switch, brings the oil up to date and
// restarts tap steering. The flag picks the mini-game's own refill over the normal values.
void GameManager::FIllTank(bool afterMiniGame) {
  if (_outOfOilRv) _outOfOilRv->SetActive(false);
  if (_game) _game->SetActive(true);
  if (Oil* oil = state().currentOilUI.Get()) {
    oil->AnimateOil();
    if (afterMiniGame) oil->RefillAfterMiniGame();
    else oil->UpdateValues();
    // Spending starts last, once the tank holds its new amount.
    oil->StartSpendingOil();
  }
  if (auto* tap = GetComponent<TapControl>()) tap->StartControl();
}

void GameManager::ContinueAfterMiniGame() {
  FIllTank(true);
  state().canMove = true;
}

void GameManager::GetXMoney() {
  Balances::AddMoney(scene(), 2.0f * static_cast<float>(DeltaMoney()));
  if (auto* money = cubedig::Money::Instance()) money->UpdateValue();
  EndGame();
}

void GameManager::EndGame() {
  // A finished level has already banked its money through the finish
  // screen; ending the run again must not bank it a second time.
  if (finised) return;
  state().canMove = false;
  // The run may have been ended from any of these panels, so all four are closed without asking
  // which one was open.
  for (auto* panel : {_outOf.Get(), _outOfOilRv.Get(), _outOfMoneyRv.Get(), _bonusLevelRv.Get()})
    if (panel) panel->SetActive(false);
  int delta = DeltaMoney();
  // Paid before FinishGame, which resets the sell multiplier and announces the end of the run.
  // Earnings of 0 are replaced by 200, any other amount is paid as it is.
  Balances::AddMoney(scene(), static_cast<float>(delta != 0 ? delta : 200));
  FinishGame();
}

void GameManager::OilLostNoRV() {
  if (finised) return;
  LostFuelFeedback();
  if (Preloader::BetterWinScreen.IsEnabled) {
    // Held only while an end screen is there to close the step.
    if (auto* hub = MessageCenter::Instance(); hub && hub->ShowEndScreen.Count() > 0) {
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
  // Filled in while ShortResultRoutine is still in its first half second, so the label reads the
  // earnings before FinishGame resets the run.
  if (_earned) _earned->SetText("+" + std::to_string(DeltaMoney()) + "$");
}

// The run is reset at 0.5 s behind the result panel, which closes at 1.4 s, so the player does not
// watch the scene being rebuilt.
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
  // The routine waits 0.4 s before it calls FinishGame, so the earnings label and the oil values
  // below are still taken from the run that is ending.
  StartCoroutine(LongResultRoutine());
  if (_earned) _earned->SetText("+" + std::to_string(DeltaMoney()) + "$");
  RunState& run = state();
  if (run.currentOilUI) run.currentOilUI->UpdateValues();
  // Zero alpha hides the three graphics; StartGame gives them their visible colours again.
  if (_1) _1->SetColor(engine::Color(0, 0, 0, 0));
  if (_2) _2->SetColor(engine::Color(0, 0, 0, 0));
  if (_3) _3->SetColor(engine::Color(0, 0, 0, 0));
  if (run.currentOilUI) run.currentOilUI->StopSpend();
  if ((Preloader::ShowLevelAtBeginning.IsEnabled || Preloader::Transition.IsEnabled) && run.Cam)
    run.Cam->ShowWholeLevel();
  if (auto* tap = GetComponent<TapControl>()) tap->StopControl();
}

engine::Routine GameManager::LongResultRoutine() {
  co_await engine::Wait::Seconds(0.4f);
  FinishGame();
  co_await engine::Wait::Seconds(0.5f);
  co_await engine::Wait::Seconds(0.9f);
  // The panel stays until 0.4 + 0.5 + 0.9 = 1.8 s, and its animator flag is lowered before it is
  // hidden.
  if (_outOf)
    if (auto* anim = _outOf->GetComponent<engine::Animator>()) anim->SetBool("canContinue", false);
  if (_outOf) _outOf->SetActive(false);
}

// Closes an unfinished run and readies the same scene for the next one. The order matters:
// movement and controls stop first, then the level, map and progress are reset, and OnGameEnd
// comes last so its listeners find the reset done.
void GameManager::FinishGame() {
  RunState& run = state();
  run.canMove = false;
  if (finised) return;
  // Prestige leaves this flag at 1. The next run to end then reloads the whole scene instead of
  // resetting it piece by piece, and the flag is cleared so that it happens once.
  if (PlatformPrefs::HasKey(FlowKeys::PrestigePerformed) && PlatformPrefs::GetInt(FlowKeys::PrestigePerformed) == 1) {
    PlatformPrefs::SetInt(FlowKeys::PrestigePerformed, 0);
    if (auto* money = cubedig::Money::Instance()) money->gameObject().SetActive(false);
    if (prestigePointsCounter) prestigePointsCounter->SetActive(false);
    RestartLevelAfterComplete();
    return;
  }
  run.EcoMode = false;
  Set_totalGameCount(_totalGameCount() + 1);
  if (_game) _game->SetActive(false);
  run.BoostLevel = false;
  if (run.currentOilUI) run.currentOilUI->UpdateValues();
  if (auto* up = GetComponent<Upgrade>()) up->UpdateAllStage();
  if (auto* tap = GetComponent<TapControl>()) tap->StopControl();
  SetCamBool("isGame", false);
  // The shop is the scene's single one; it sits on the shop canvas.
  if (Shop* shop = Shop::Instance()) shop->CheckButtons();
  if (UIManager* ui = UIManager::Instance()) ui->ShowRightBtns();
  MapCreatorEditor* generator = engine().FindObjectOfType<MapCreatorEditor>();
  const RunModes& modes = RunModes::Of(*this);
  // Kept as a function because it is asked twice, with GenerateLevel and the map reset in between.
  // The second answer reflects the state after them.
  auto bonusTest = [&] { return modes.bonusLevelActive || (generator && generator->IsBonusLevel); };
  if (bonusTest() && generator) generator->GenerateLevel();
  if (auto* map = engine().FindObjectOfType<Map>()) map->ResetMap();
  if (Preloader::BonusLevelConfig.IsEnabled) events().skinReapplyRequested.Invoke();
  if (_joy) _joy->SetAnchoredPosition({-1000.0f, _joy->anchoredPosition().y});
  // A bonus level waits 0.9 s before the menu and shop return; a normal one resets at once.
  if (bonusTest()) Invoke("ResetProgress", [this] { ResetProgress(); }, 0.9f);
  else ResetProgress();
  if (run.Cam) run.Cam->SetZeroPos();
  if (Sell* sell = PlayerSell()) sell->ResetMultyplyer();
  // The boosters, the power timer and the bubble bonus end their run on OnGameEnd.
  events().OnGameEnd.Invoke();
}

void GameManager::ResetProgress() {
  SetReturnCount(ReturnCount() + 1);
  // When transitions are on and this is not yet the transition scene, the scene is being left, so
  // showing its menu and shop would be pointless. The return has been counted by then either way.
  if (Preloader::Transition.IsEnabled && engine().activeScene().name() != SceneNames::GamePlay_Transition) {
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
  // A bonus level counts no level and pays nothing here. It loads the main scene after two seconds
  // without asking AfterLevel for further steps.
  StartCoroutine(FinishBonusLevelRoutine());
}

engine::Routine GameManager::FinishBonusLevelRoutine() {
  co_await engine::Wait::Seconds(2.0f);
  engine().LoadSceneAsync(SceneNames::GamePlay);
}

void GameManager::ShowPrestigePanel() {
  if (auto* panel = SlotAs<PrestigeOffer>(prestigePanel)) panel->Setup();
}

void GameManager::Prestige(int points) {
  // The resets and the points land together or not at all.
  SaveStep step;
  Balances::SetMoney(scene(), 0.0f);
  PlatformPrefs::SetFloat(RunKeys::MoneySpent, 0.0f);
  PlatformPrefs::SetInt(LevelKeys::Level, 0);
  // Tells the next FinishGame to reload the scene. RestartLevelAfterComplete clears it again.
  PlatformPrefs::SetInt(FlowKeys::PrestigePerformed, 1);
  Shop* shop = Shop::Instance();
  if (shop) shop->ResetAllSells();
  Balances::AddPrestigePoints(scene(), static_cast<float>(points));
  SetMoneySpent(0);
  if (auto* up = engine().FindObjectOfType<Upgrade>()) up->UpdateAllStage();
  // Runs after the balance, sells and upgrade stages are reset, so the buttons are judged on the
  // final values.
  if (shop) shop->CheckButtons();
  // The counter may sit on its own object in a scene; the label must not
  // keep the old level number after the reset.
  Progress* progress = GetComponent<Progress>();
  if (!progress) progress = Progress::Instance();
  if (progress) progress->SetLevelText(1);
  if (auto* generator = engine().FindObjectOfType<MapCreatorEditor>()) {
    // The cubes of the old picture go first, then the generator is pointed at level 0 to match the
    // stored number.
    generator->ResetCubes();
    generator->GetCurrentLevel(0);
  }
}

void GameManager::RestartLevelAfterComplete() {
  engine().LoadScene(SceneNames::GamePlay);
  // Any restart ends the prestige state, including one that comes from the finish screen, so the
  // following run ends the normal way.
  PlatformPrefs::SetInt(FlowKeys::PrestigePerformed, 0);
}

void GameManager::TryShowSkinUnlock() {
  auto* popUp = SlotAs<SkinUnlockAnnouncer>(skinUnlockPopUp);
  // The duel notice is tried only when no skin was announced, so the player gets at most one of
  // the two from a call.
  if (!popUp || !popUp->ShowUnlockedSkin()) TryShowDuelUnlocked();
}

void GameManager::TryShowDuelUnlocked() {
  if (!_duelModeUnlocked) return;
  // Hidden first, so the panel stays closed unless every condition below holds. The stored flag
  // then limits the notice to a single showing per profile.
  _duelModeUnlocked->SetActive(false);
  if (Preloader::DuelFightModeConfig.IsEnabled && PlatformPrefs::GetCount(LevelKeys::Level, LevelKeys::kMaxLevel) > 0 &&
      PlatformPrefs::GetInt(FlowKeys::DuelUnlockShown) == 0) {
    PlatformPrefs::SetInt(FlowKeys::DuelUnlockShown, 1);
    _duelModeUnlocked->SetActive(true);
  }
}

// Switches steering between joystick and tap by pointing each reader of input at the chosen
// source. A reader left out would go on following the old one.
void GameManager::ReplaceControls(MoveDirection* joystick, bool tapControl) {
  RunState& run = state();
  run.joystick = joystick;
  cubedig::Control* Control = run.Control.Get();
  // The joystick stays off until StartGame or PlayerUpgraded turns it on.
  if (joystick) joystick->gameObject().SetActive(false);
  if (tapControl) {
    auto* tap = GetComponent<TapControl>();
    if (Control && tap) Control->ReplaceJoystick(tap);
    if (run.GameplayAudio) run.GameplayAudio->_joystick = tap;
    if (tap) tap->tapControlChosen = true;
    // In the main game the oil follows the steering too, and it is found by its object's name, so
    // renaming "Oil" in the scene would break this link.
    if (!RunModes::Of(*this).duel)
      if (engine::GameObject* oilObject = engine().Find("Oil"))
        if (auto* oil = oilObject->GetComponent<Oil>()) oil->joystick = tap;
    // StartGame activates the joystick even under tap control, so it is moved off the screen
    // rather than just disabled.
    if (joystick)
      if (auto* rect = joystick->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({-1000.0f, 0.0f});
  } else {
    if (Control) Control->ReplaceJoystick(joystick);
    if (run.GameplayAudio) run.GameplayAudio->_joystick = joystick;
  }
  run.GameplayHaptic = GetComponent<cubedig::GameplayHaptic>();
}

void GameManager::SetCamBool(const char* name, bool value) {
  if (_camAnim) _camAnim->SetBool(name, value);
}

// Writes all four flags each time, so choosing a new side also clears the previous one. Arch is
// the side that drives "bottom".
void GameManager::SetCameraAnimationSide(LevelPosType type) {
  SetCamBool("right", type == LevelPosType::Right);
  SetCamBool("left", type == LevelPosType::Left);
  SetCamBool("top", type == LevelPosType::Top);
  SetCamBool("bottom", type == LevelPosType::Arch);
}

void GameManager::LoadIntoDuel() { engine().LoadScene(SceneNames::DuelGame); }
void GameManager::LoadIntoMain() { engine().LoadScene(SceneNames::GamePlay); }

// Loads the transition scene ahead of time but holds back its activation, so the present scene
// keeps running until LoadIntoTransition releases it.
void GameManager::StartLoadIntoTransition() {
  _asyncTransition = engine().LoadSceneAsync(SceneNames::GamePlay_Transition);
  if (_asyncTransition) _asyncTransition->allowSceneActivation = false;
}

// Falls back to a direct load when nothing was prepared, so it can be called without
// StartLoadIntoTransition.
void GameManager::LoadIntoTransition() {
  if (_asyncTransition) _asyncTransition->allowSceneActivation = true;
  else engine().LoadScene(SceneNames::GamePlay_Transition);
}

void GameManager::OpponentUpgraded() {
  // Frees every head in the scene, the player's included, which is why PlayerUpgraded can finish
  // by calling it.
  for (Head* head : engine().FindObjectsOfType<Head>()) head->SetKinematic(false);
}

void GameManager::PlayerUpgraded() {
  if (MoveDirection* joy = state().joystick.Get()) joy->gameObject().SetActive(true);
  if (auto* tap = GetComponent<TapControl>()) tap->StartControl();
  OpponentUpgraded();
}

// Through the scene's feedback requests, which the manager plays on its own
// players: a win is felt before it is heard.
void GameManager::WinFeedback() {
  // The requests come back to PlayHaptic and PlayUISound through the listeners set in Awake.
  events().hapticRequested.Invoke(HapticType::Win);
  events().uiSoundRequested.Invoke(UISoundType::Win);
}

void GameManager::LostFuelFeedback() {
  // Here the sound goes first and the haptic second, the reverse of a win.
  events().uiSoundRequested.Invoke(UISoundType::LostFuel);
  events().hapticRequested.Invoke(HapticType::LostFuel);
}

}  // namespace cubedig
