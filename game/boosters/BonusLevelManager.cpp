/*
 * Offers a bonus level when the tank runs dry, once enough weighted runs have been counted.
 * OnGameStarted adds to the saved count and arms CanShowBonusLevelRV, OnTankEmpty shows the panel
 * in place of the timing game, and Update turns input into OnRVClicked or OnNoThanks. Accepting
 * stores the current return count, and the bonus level stays active while that saved number is
 * unchanged.
 */
#include "game/boosters/BonusLevelManager.h"

#include "engine/ui/Image.h"
#include "game/boosters/SaveKeys.h"
#include "game/excavator/InputController.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Oil.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveKeys.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/InventoryManager.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"

namespace cubedig {

namespace {
int ReturnCount() { return PlatformPrefs::GetInt(FlowKeys::ReturnFromGame); }
}  // namespace

int BonusLevelManager::GamesSinceLastBonusLevel() const { return PlatformPrefs::GetInt(BoosterKeys::BonusLevelGameCount); }
int BonusLevelManager::NumberBonusLevelActivated() const {
  return PlatformPrefs::GetInt(BoosterKeys::BonusLevelNumberActivated);
}
// Accepting at a return count of 7 keeps this true while the saved value is 7; once it becomes 8,
// the bonus level is over.
bool BonusLevelManager::IsBonusLevelActive() const { return m_BonusLevelReturnId == ReturnCount(); }
bool BonusLevelManager::OfferShown() const { return offerPanel && offerPanel->activeInHierarchy(); }

void BonusLevelManager::Publish() {
  // The wall, the arm and the selling zone ask the scene, not this manager.
  RunModes::Of(*this).bonusLevelActive = enabled_ && IsBonusLevelActive();
}

void BonusLevelManager::Start() {
  // Reset before the config is checked, so that the panel is hidden even with the feature off.
  CanShowBonusLevelRV = false;
  if (offerPanel) offerPanel->SetActive(false);
  enabled_ = Preloader::BonusLevelConfig.IsEnabled;
  if (!enabled_) return;
  RunEvents& run = RunEvents::Of(*this);
  engine::Listen(run.OnGameStart, *this, [this] { OnGameStarted(); });
  engine::Listen(run.OnGameEnd, *this, [this] { OnGameEnded(); });
  // Heard after the game manager has opened the timing game.
  engine::Listen(run.tankEmpty, *this, [this] { OnTankEmpty(); });
}

void BonusLevelManager::Update() {
  // Runs every frame, ahead of the early return, because the saved return count can change without
  // a call to this class.
  Publish();
  // The press that ran the tank dry must not also answer the offer.
  if (!OfferShown() || openedFrame_ == time().FrameCount()) return;
  InputController* input = InputController::Instance();
  if (!input) return;
  // Action wins when both are pressed. Back counts only while the no-thanks button is active, so a
  // first offer can't be declined with it.
  if (input->Action()) OnRVClicked();
  else if (input->Back() && _noThanksButton && _noThanksButton->activeSelf()) OnNoThanks();
}

void BonusLevelManager::OnGameStarted() {
  if (IsBonusLevelActive()) {
    CanShowBonusLevelRV = false;
    return;
  }
  const Oil* oil = RunState::Of(*this).currentOilUI.Get();
  // Without a tank to read, the run counts as 2.
  const int weight = oil ? RunWeight(oil->CurrentOilValue, oil->MaxOil) : 2;
  const int count = GamesSinceLastBonusLevel() + weight;
  PlatformPrefs::SetInt(BoosterKeys::BonusLevelGameCount, count);
  if (count < Preloader::BonusLevelConfig.GamesBetweenBonusLevels) return;
  // Any surplus is dropped: with a threshold of 5, a count of 4 plus a weight of 2 gives 6 and
  // restarts at 0. The offer is spent from here on; if the run ends without an empty tank,
  // OnGameEnded disarms it and counting starts over.
  PlatformPrefs::SetInt(BoosterKeys::BonusLevelGameCount, 0);
  CanShowBonusLevelRV = true;
  // The player's first offer can only be taken: no badge, no way out.
  const bool seenBefore = NumberBonusLevelActivated() > 0;
  if (_RVIcon) _RVIcon->SetActive(seenBefore);
  if (_noThanksButton) _noThanksButton->SetActive(seenBefore);
  if (engine::Image* icon = _bonusLevelIcon.Get())
    if (InventoryManager* inventory = InventoryManager::Instance())
      if (Item* skin = inventory->CurrentlySelected(ItemType::Skin); skin && skin->IconBonus) icon->SetSprite(skin->IconBonus);
}

void BonusLevelManager::OnGameEnded() {
  CanShowBonusLevelRV = false;
  timingGameHidden_ = false;
  if (offerPanel) offerPanel->SetActive(false);
}

void BonusLevelManager::OnTankEmpty() {
  GameManager* gm = GameManager::Instance();
  // The end screen variant has its own offers; the bonus level keeps to
  // the timing game's run.
  if (!CanShowBonusLevelRV || !offerPanel || !gm || gm->finised || Preloader::BetterWinScreen.IsEnabled) return;
  if (engine::GameObject* mini = timingGame.Get(); mini && mini->activeSelf()) {
    mini->SetActive(false);
    // Remembered so that OnNoThanks brings back only a timing game that was hidden here.
    timingGameHidden_ = true;
  }
  offerPanel->SetActive(true);
  openedFrame_ = time().FrameCount();
  RunState::Of(*this).windowActive = true;
}

void BonusLevelManager::OnRVClicked() {
  GameManager* gm = GameManager::Instance();
  // Once per offer, and never once the level is finished.
  if (!OfferShown() || !CanShowBonusLevelRV || IsBonusLevelActive() || !gm || gm->finised) return;
  CanShowBonusLevelRV = false;
  PlatformPrefs::SetInt(BoosterKeys::BonusLevelNumberActivated, NumberBonusLevelActivated() + 1);
  m_BonusLevelReturnId = ReturnCount();
  // Published before EndGame, so whatever reads the run modes during the ending already sees the
  // bonus level as active.
  Publish();
  timingGameHidden_ = false;
  RunState::Of(*this).windowActive = false;
  gm->EndGame();
  if (offerPanel) offerPanel->SetActive(false);
}

void BonusLevelManager::OnNoThanks() {
  if (!OfferShown()) return;
  CanShowBonusLevelRV = false;
  offerPanel->SetActive(false);
  if (timingGameHidden_)
    if (engine::GameObject* mini = timingGame.Get()) {
      mini->SetActive(true);
      if (auto* game = mini->GetComponent<NoGasMiniGame>()) game->Setup();
    }
  timingGameHidden_ = false;
}

}  // namespace cubedig
