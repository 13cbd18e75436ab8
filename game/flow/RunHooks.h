#pragma once
// The calls the game manager makes into the parts of the game that surround
// a run (shop, interface groups, boosters, bonus levels, duels, skins,
// transitions, prestige, sound and vibration). Each part is optional in a
// scene: a hook whose part is not present does nothing, which is the rule
// the run cycle follows for every missing optional component.

#include <string>

namespace engine {
class Engine;
}

namespace cubedig {

class GameManager;
class MoveDirection;

namespace RunHooks {

// Win and lost-fuel feedback: an interface sound with a vibration.
void Win(GameManager& gm);
void LostFuel(GameManager& gm);

// Physics limits the optimised configuration asks for.
void SetSolverIterations(engine::Engine& e, int iterations);

// Shop and interface groups.
void ShopCheckButtons(engine::Engine& e);      // the single shop
void ShopCheckButtons(GameManager& gm);        // the shop on the game manager's object
void ShopCheckButtonsSingle(engine::Engine& e);
void ResetAllSells(GameManager& gm);
void ResetAllSellsSingle(engine::Engine& e);
void HideRightBtns(engine::Engine& e);
void ShowRightBtns(engine::Engine& e);

// Feature modes around the run.
bool IsBonusLevelActive(engine::Engine& e);
bool DuelManagerExists(engine::Engine& e);
void DuelGameFinished(engine::Engine& e);
void StartTransition(engine::Engine& e);
void ProgressMissionCompleteLevel(engine::Engine& e);
void ApplySkin(engine::Engine& e);
// Shows the skin a mission unlocked; false when there was none.
bool ShowUnlockedSkin(engine::Engine& e);
void HidePrestigePointsCounter(engine::Engine& e);
void SetupPrestigePanel(engine::Engine& e);
// Platform achievements: nothing to unlock on this desktop build.
void UnlockAchievement(engine::Engine& e, const std::string& id);
// Boosters, power timer and bubble bonus at the end of a run.
void AfterRunBoosters(engine::Engine& e);
void SetGameplayAudioJoystick(GameManager& gm, MoveDirection* source);

}  // namespace RunHooks
}  // namespace cubedig
