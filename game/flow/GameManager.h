#pragma once
// The run cycle of a gameplay scene: menu, run, out-of-fuel offer, result
// panels, finished level, and the banking of a run's earnings. Every other
// part of the run reaches the single instance through
// SingletonMB<GameManager>::Instance() and listens to OnGameStart/OnGameEnd.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"
#include "game/level/LevelPosType.h"

namespace engine {
class Animator;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace cubedig {

class Cam;
class Control;
class FinishScreen;
class GameProperties;
class GameplayAudio;
class GameplayHaptic;
class MoveDirection;
class Oil;
class PrestigePanel;
class Sell;
class UIAudio;

enum class EndScreenMode { NoOIl = 0, LevelCompelete = 1, LevelFailed = 2 };

class GameManager : public SingletonMB<GameManager> {
 public:
  static constexpr const char* GAME_COUNT_PREF = "QuilloPebbleGameCount";
  static constexpr const char* c_IsDrawingLevelKey = "IsDrawingLevelKey";

  // Scene references, set when the scene is assembled.
  engine::Ref<engine::GameObject> _menu;
  engine::Ref<engine::GameObject> _game;
  engine::Ref<engine::GameObject> _outOf;
  engine::Ref<engine::GameObject> _outOfOilRv;
  engine::Ref<engine::GameObject> _outOfMoneyRv;
  engine::Ref<engine::GameObject> _bonusLevelRv;
  engine::Ref<engine::Animator> _camAnim;
  engine::Ref<engine::RectTransform> _joy;
  bool IsDuelMode = false;
  engine::Ref<PrestigePanel> prestigePanel;
  engine::Ref<FinishScreen> _finish;
  engine::Ref<engine::Transform> _sky;
  engine::Ref<engine::Image> _1;
  engine::Ref<engine::Image> _2;
  engine::Ref<engine::Label> _3;
  engine::Ref<engine::Label> _earned;
  engine::Ref<engine::GameObject> _duelModeUnlocked;
  engine::Ref<engine::GameObject> PlayButton;
  engine::Ref<cubedig::Oil> currentOilUI;
  engine::Ref<cubedig::Cam> Cam;
  bool finised = false;
  int moneySpent = 0;
  bool canMove = false;
  bool windowActive = false;
  engine::Ref<cubedig::Control> Control;
  engine::Ref<cubedig::GameplayAudio> GameplayAudio;
  engine::Ref<cubedig::UIAudio> UIAudio;
  engine::Ref<cubedig::GameplayHaptic> GameplayHaptic;
  engine::Ref<GameProperties> gameProperties;
  engine::Event<> OnGameStart;
  engine::Event<> OnGameEnd;
  bool BoostLevel = false;
  std::shared_ptr<engine::AsyncOperation> _asyncTransition;
  bool EcoMode = false;
  float EcoTimer = 30.0f;

  // Properties over the save store.
  int Money() const;
  int MoneySpent() const { return moneySpent; }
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
  bool AnyWindowActive() const { return windowActive; }
  void SetAnyWindowActive(bool v) { windowActive = v; }
  bool CanMove() const { return canMove; }
  void SetCanMove(bool v) { canMove = v; }
  MoveDirection* Joystick() const;

  // Lifecycle.
  void Awake() override;
  void Start() override;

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
  void SetCamBool(const char* name, bool value);

  Sell* PlayerSell() const;
  // The money counter asks for the run's earnings every frame; the player's
  // selling zone is found once per scene, not by a search each time.
  mutable engine::Ref<Sell> playerSell_;

  engine::Ref<MoveDirection> _joystick;
};

}  // namespace cubedig
