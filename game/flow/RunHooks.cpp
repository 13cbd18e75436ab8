/*
 * Passes the run cycle's calls on to the parts around it. Sound and vibration are reached through
 * the manager's own references, the shop and the buttons through their singletons, and physics
 * through the engine's systems. Each lookup is made at call time, so a part that appears or goes
 * during the scene needs no registration here.
 */
#include "game/flow/RunHooks.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/audio/GameplayAudio.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/UIAudio.h"
#include "game/economy/PrestigePanel.h"
#include "game/economy/PrestigePointsCounter.h"
#include "game/economy/Shop.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"

// Hooks for feature modes that this build does not contain yet (bonus
// levels, duels, transitions, skins, boosters) answer as a scene without
// them would: nothing to do, nothing active.

namespace cubedig::RunHooks {

void Win(GameManager& gm) {
  // Sound and vibration are checked apart, so one still plays when the other is missing.
  if (gm.UIAudio) gm.UIAudio->PlaySound(UISoundType::Win);
  if (gm.GameplayHaptic) gm.GameplayHaptic->PlayHaptic(HapticType::Win);
}

void LostFuel(GameManager& gm) {
  if (gm.UIAudio) gm.UIAudio->PlaySound(UISoundType::LostFuel);
  if (gm.GameplayHaptic) gm.GameplayHaptic->PlayHaptic(HapticType::LostFuel);
}

void SetSolverIterations(engine::Engine& e, int iterations) {
  if (auto* physics = e.GetSystem<engine::PhysicsSystem>()) physics->SetSolverIterations(iterations);
}


void ShopCheckButtons(engine::Engine&) {
  if (Shop* shop = Shop::Instance()) shop->CheckButtons();
}
// Both overloads end at the same shop singleton; the argument only selects the overload and is not
// searched for a shop.
void ShopCheckButtons(GameManager&) {
  if (Shop* shop = Shop::Instance()) shop->CheckButtons();
}
void ShopCheckButtonsSingle(engine::Engine& e) { ShopCheckButtons(e); }
void ResetAllSells(GameManager&) {
  if (Shop* shop = Shop::Instance()) shop->ResetAllSells();
}
void ResetAllSellsSingle(engine::Engine&) {
  if (Shop* shop = Shop::Instance()) shop->ResetAllSells();
}
void HideRightBtns(engine::Engine&) {
  if (UIManager* ui = UIManager::Instance()) ui->HideRightBtns();
}
void ShowRightBtns(engine::Engine&) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowRightBtns();
}

bool IsBonusLevelActive(engine::Engine&) { return false; }
bool DuelManagerExists(engine::Engine&) { return false; }
void DuelGameFinished(engine::Engine&) {}
void StartTransition(engine::Engine&) {}
void ProgressMissionCompleteLevel(engine::Engine&) {}
void ApplySkin(engine::Engine&) {}
bool ShowUnlockedSkin(engine::Engine&) { return false; }
// Goes through a static method, so no counter has to be looked up first.
void HidePrestigePointsCounter(engine::Engine&) { PrestigePointsCounter::SetActive(false); }
void SetupPrestigePanel(engine::Engine&) {
  GameManager* gm = GameManager::Instance();
  if (PrestigePanel* panel = gm ? gm->prestigePanel.Get() : nullptr) panel->Setup();
}
void UnlockAchievement(engine::Engine&, const std::string&) {}
void AfterRunBoosters(engine::Engine&) {}

void SetGameplayAudioJoystick(GameManager& gm, MoveDirection* source) {
  // Replaces the previous source with whatever is given, null included, so a swapped control must
  // be handed over again.
  if (gm.GameplayAudio) gm.GameplayAudio->_joystick = source;
}

}  // namespace cubedig::RunHooks
