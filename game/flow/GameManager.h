#pragma once
// The run cycle of a gameplay scene: menu, run, out-of-fuel offer, result
// panels, finished level, and the banking of a run's earnings. The parts
// below it never call it: they announce on the scene's RunEvents (the bar is
// full, the tank is empty, the timing game ended, prestige was taken) and
// the manager decides. The run's shared flags and the parts it holds for
// everyone (`windowActive`, `canMove`, `IsDuelMode`, the players, the
// camera, `currentOilUI`) live in the scene's RunState; `state()` reaches
// them and OnGameStart/OnGameEnd are `events()`.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/foundation/SingletonMB.h"
#include "game/foundation/SteamSaveable.h"
#include "game/run/EndScreenMode.h"
#include "game/run/LevelPosType.h"
#include "game/flow/SaveKeys.h"
#include "game/level/SaveKeys.h"

namespace engine {
class Animator;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace cubedig {

class FinishScreen;
class GameProperties;
class MoveDirection;
class Sell;

class GameManager : public SingletonMB<GameManager> {
 public:
  static constexpr const char* GAME_COUNT_PREF = FlowKeys::GameCount;
  static constexpr const char* c_IsDrawingLevelKey = LevelKeys::IsDrawingLevel;

  // Scene references, set when the scene is assembled.
  engine::Ref<engine::GameObject> _menu;
  engine::Ref<engine::GameObject> _game;
  engine::Ref<engine::GameObject> _outOf;
  engine::Ref<engine::GameObject> _outOfOilRv;
  // Optional panels the feature modes' scene parts fill; empty means the
  // feature is not in this scene.
  engine::Ref<engine::GameObject> _outOfMoneyRv;
  engine::Ref<engine::GameObject> _bonusLevelRv;
  engine::Ref<engine::Animator> _camAnim;
  engine::Ref<engine::RectTransform> _joy;
  // The prestige part's panel (a PrestigeOffer) and balance counter; empty
  // when the scene has no prestige.
  engine::Ref<engine::Component> prestigePanel;
  engine::Ref<engine::GameObject> prestigePointsCounter;
  engine::Ref<FinishScreen> _finish;
  engine::Ref<engine::Transform> _sky;
  engine::Ref<engine::Image> _1;
  engine::Ref<engine::Image> _2;
  engine::Ref<engine::Label> _3;
  engine::Ref<engine::Label> _earned;
  engine::Ref<engine::GameObject> _duelModeUnlocked;
  // The skin-unlocked popup (a SkinUnlockAnnouncer), filled by the skins' scene part.
  engine::Ref<engine::Component> skinUnlockPopUp;
  bool finised = false;
  engine::Ref<GameProperties> gameProperties;
  std::shared_ptr<engine::AsyncOperation> _asyncTransition;

  RunState& state() const { return RunState::Of(*this); }
  RunEvents& events() const { return RunEvents::Of(*this); }

  // Properties over the save store.
  int Money() const;
  int MoneySpent() const { return state().moneySpent; }
  void SetMoneySpent(int value);
  int PrestigePoints() const;
  int LastLevelIndex() const;
  void SetLastLevelIndex(int value);
  int _totalGameCount() const;
  void Set_totalGameCount(int value);
  bool IsDrawingLevel() const;
  void SetIsDrawingLevel(bool value);
  int ReturnCount() const;
  void SetReturnCount(int value);
  int Currentlevel() const;
  // The run's unbanked earnings, rounded up.
  int DeltaMoney() const;
  bool AnyWindowActive() const { return state().windowActive; }
  void SetAnyWindowActive(bool v) { state().windowActive = v; }
  bool CanMove() const { return state().canMove; }
  void SetCanMove(bool v) { state().canMove = v; }
  MoveDirection* Joystick() const;

  // Lifecycle.
  void Awake() override;
  void Start() override;
  // A level step still open when the scene goes is dropped here, before
  // the next scene writes anything.
  void OnDestroySpecific() override { levelStep_.Drop(); }

  // Operations.
  void StartGame();
  void FirstLaunch();
  void ActivateRenewable();
  void FinishLevel();
  void OilLostOilRV();
  void OilLostNoRV();
  void FIllTank(bool afterMiniGame);
  void ContinueAfterMiniGame();
  void GetXMoney();
  void EndGame();
  void FinishGame();
  void BackToMenu();
  void ResetProgress();
  void ShowBonusLevelRVScreen();
  void FinishBonusLevel();
  void ShowPrestigePanel();
  void Prestige(int points);
  void RestartLevelAfterComplete();
  // Writes the finished level together with its reward (see FinishLevel).
  bool CommitLevelStep() { return levelStep_.Commit(); }
  void TryShowSkinUnlock();
  void TryShowDuelUnlocked();
  void ReplaceControls(MoveDirection* joystick, bool tapControl);
  void SetCameraAnimationSide(LevelPosType type);
  void LoadIntoDuel();
  void LoadIntoMain();
  void StartLoadIntoTransition();
  void LoadIntoTransition();
  void OpponentUpgraded();
  void PlayerUpgraded();

 private:
  engine::Routine FirstRunRoutine();
  engine::Routine CameraRoutine();
  engine::Routine RestartRoutine(float delay);
  engine::Routine ShortResultRoutine();
  engine::Routine LongResultRoutine();
  engine::Routine FinishBonusLevelRoutine();
  void WinFeedback();
  void LostFuelFeedback();
  void PlayHaptic(HapticType type);
  void PlayUISound(UISoundType type);
  void ListenToTheRun();
  // Where the player goes after a finished level on the restart path.
  void AfterLevel();
  void SetCamBool(const char* name, bool value);

  Sell* PlayerSell() const;
  // The money counter asks for the run's earnings every frame; the player's
  // selling zone is found once per scene, not by a search each time.
  mutable engine::Ref<Sell> playerSell_;
  PendingSaveStep levelStep_;

};

}  // namespace cubedig
