#pragma once
// The duel: the player and a computer opponent dig the same picture from
// opposite sides, each with an arm, a selling tray and a belt of its own,
// and upgrade cards come up at a fixed rhythm. Both machines start alike and
// owe nothing to the player's saved upgrades. The match runs until the
// picture is cleared; whoever sold more by then wins, and the result screen
// takes over.
//
// The manager answers the plain game's duel questions through the scene's
// RunModes (the stages and card levels of both sides, whether the match
// runs) and RunState::IsDuelMode; the arms, trays and belts read them there.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/ui/Sprite.h"
#include "game/duel/DuelUpgrade.h"
#include "game/foundation/SingletonMB.h"
#include "game/run/DuelUpgradeTypes.h"

namespace cubedig {

class DuelCompleteUI;
class DuelLeaderboard;
class DuelPlayerNames;
class UpgradeSelectionArea;

class DuelModeManager : public SingletonMB<DuelModeManager> {
 public:
  static constexpr float kFirstOffer = 10.0f;
  static constexpr float kOfferPeriod = 11.0f;
  static constexpr int kMaxMultiplier = 4;
  // The belts' speed and push stop growing here; beyond it a card would
  // only make the numbers absurd.
  static constexpr int kMaxTreadmill = 20;

  engine::Ref<engine::Transform> DuelSpawnPosition;
  engine::Ref<engine::Transform> DuelCameraPosition;
  DuelUpgradeLevels PlayerUpgrades;
  DuelUpgradeLevels OpponentUpgrades;
  std::vector<DuelUpgrade> RVUpgrades;
  std::vector<DuelUpgrade> RareUpgrades;
  std::vector<DuelUpgrade> NormalUpgrades;
  engine::Ref<cubedig::DuelCompleteUI> DuelCompleteUI;
  engine::Ref<DuelPlayerNames> PlayerNames;
  engine::Ref<UpgradeSelectionArea> UpgradesContainer;
  bool DuelStarted = false;
  std::string OpponentSkin;
  std::vector<std::shared_ptr<engine::Sprite>> _flags;
  std::shared_ptr<engine::Sprite> _opponentSprite;
  engine::Ref<DuelLeaderboard> _leaderboard;
  std::string OpponentName;
  float popupTimer = kFirstOffer;
  float PlayerMoney = 0.0f;
  float OpponentMoney = 0.0f;
  engine::Event<> OnDuelStarted;
  engine::Event<> OnUpgradedPlayer;
  engine::Event<> OnUpgradedOpponent;
  // The shop's number of levels of each upgrade, from its price tables.
  int maxLengthLevel = 1;
  int maxPowerLevel = 1;
  int maxSizeLevel = 1;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroySpecific() override;

  std::string PlayersName() const;
  void SelectUpgrade(bool isPlayer, const DuelUpgrade& upgrade);
  void OnGameFinished();
  void GameStarted();
  void FillInStartUpgrades();
  void FillInNormalUpgrades();
  void ChoseFlag();
  void ShowLeaderboard(std::function<void()> onComplete);
  void ShowLeaderboardTheMain();
  void HideLeaderboard();
  float GetPlayerCash() const;
  void SavePlayerCash(float value);
  void NameUpdated();
  // The picture was cleared: nothing of this match changes any more.
  bool finished() const { return finished_; }

  // Both sides' machine at the start: half of each shop table, multiplier 1.
  static DuelUpgradeLevels StartingLevels(int maxLength, int maxPower, int maxSize);
  // A card added to a machine, within the machine's limits.
  static void Apply(DuelUpgradeLevels& levels, const DuelUpgrade& card, int maxLength, int maxPower, int maxSize);
  // The share of the match's money that is paid out, by the match's total.
  static float PayoutFactor(float total);
  // n distinct cards at random, fewer when the pool is smaller.
  static std::vector<DuelUpgrade> DrawDistinct(const std::vector<DuelUpgrade>& pool, int n, engine::Random& rng);
  // A uniform draw from [0, 100) below `percent`.
  static bool Chance(engine::Random& rng, float percent);

 private:
  void Publish();
  engine::Routine Offer();
  engine::Routine UpgradedNextFrame(bool isPlayer);
  bool finished_ = false;
};

}  // namespace cubedig
