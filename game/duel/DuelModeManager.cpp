/*
 * Runs a duel from the first card to the payout. Awake sets equal machines and publishes them to
 * RunModes, Start lays out the opening cards, and the player's first pick starts the game. From
 * then on Update counts down to each new offer, SelectUpgrade applies the cards of both sides, and
 * earned money is added up per side. OnGameFinished freezes the match and scales both sums to
 * their payout, which ShowLeaderboard then adds to the saved cash. DuelStarted and finished_ gate
 * nearly every step, so late events cannot reopen a finished match.
 */
#include "game/duel/DuelModeManager.h"

#include <algorithm>

#include "game/duel/DuelCompleteUI.h"
#include "game/duel/DuelLeaderboard.h"
#include "game/duel/DuelNamePool.h"
#include "game/duel/DuelPlayerNames.h"
#include "game/duel/SaveKeys.h"
#include "game/duel/UpgradeSelectionArea.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SceneNames.h"
#include "game/inventory/Balances.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"

namespace cubedig {

// ------------------------------------------------------------- rules

DuelUpgradeLevels DuelModeManager::StartingLevels(int maxLength, int maxPower, int maxSize) {
  DuelUpgradeLevels l;
  // Integer halves, rounded down: a table of 15 levels starts at 7, one of 0 or 1 at level 0.
  l.Set(DuelUpgradeTypes::Length, std::max(1, maxLength) / 2);
  l.Set(DuelUpgradeTypes::Strength, std::max(1, maxPower) / 2);
  l.Set(DuelUpgradeTypes::Size, std::max(1, maxSize) / 2);
  l.Set(DuelUpgradeTypes::Multiplier, 1);
  l.Set(DuelUpgradeTypes::Treadmill, 0);
  return l;
}

void DuelModeManager::Apply(DuelUpgradeLevels& levels, const DuelUpgrade& card, int maxLength, int maxPower,
                            int maxSize) {
  const int type = static_cast<int>(card.UpgradeType);
  // An unknown card type changes nothing, and is turned away before it is used to look up a level.
  if (type < 0 || type > static_cast<int>(DuelUpgradeTypes::Treadmill)) return;
  // Summed as long long so that a huge card value cannot overflow int before the clamp.
  const long long raised = static_cast<long long>(levels.Get(card.UpgradeType)) + card.Value;
  // Level 3 plus a card of 5 with a maximum of 6 gives 6. The max keeps the bounds in order when a
  // table's maximum lies below lo, which std::clamp does not allow.
  auto clamp = [raised](int lo, int hi) { return static_cast<int>(std::clamp<long long>(raised, lo, std::max(lo, hi))); };
  switch (card.UpgradeType) {
    case DuelUpgradeTypes::Length: levels.Set(card.UpgradeType, clamp(1, maxLength)); break;
    case DuelUpgradeTypes::Strength: levels.Set(card.UpgradeType, clamp(1, maxPower)); break;
    case DuelUpgradeTypes::Size: levels.Set(card.UpgradeType, clamp(1, maxSize)); break;
    case DuelUpgradeTypes::Multiplier: levels.Set(card.UpgradeType, clamp(1, kMaxMultiplier)); break;
    case DuelUpgradeTypes::Treadmill: levels.Set(card.UpgradeType, clamp(0, kMaxTreadmill)); break;
  }
}

float DuelModeManager::PayoutFactor(float total) {
  // Separate tests on the unscaled total, so the factors multiply.
  float f = 1.0f;
  if (total < 2000.0f) f *= 0.75f;
  if (total < 3000.0f) f *= 0.5f;
  if (total < 4000.0f) f *= 0.375f;
  // A total of 1500 passes all the tests: 0.75 * 0.5 * 0.375 * 0.25 is about 0.035. At 3500 it is
  // 0.375 * 0.25, about 0.094, at 5000 just 0.25, and from 6000 on 0.15.
  f *= total < 6000.0f ? 0.25f : 0.15f;
  return f;
}

std::vector<DuelUpgrade> DuelModeManager::DrawDistinct(const std::vector<DuelUpgrade>& pool, int n,
                                                       engine::Random& rng) {
  // Draws indices without putting them back and leaves the pool untouched. Distinct means by
  // position: a card listed twice in the pool can come up twice.
  std::vector<size_t> left(pool.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = i;
  std::vector<DuelUpgrade> out;
  while (n-- > 0 && !left.empty()) {
    const size_t k = static_cast<size_t>(rng.Range(0, static_cast<int>(left.size())));
    out.push_back(pool[left[k]]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return out;
}

bool DuelModeManager::Chance(engine::Random& rng, float percent) {
  // [0, 100): the real range includes its upper bound, which must not count.
  float draw = rng.Range(0.0f, 100.0f);
  // With the upper bound folded to 0, 100 percent always succeeds and 0 percent never does.
  if (draw >= 100.0f) draw = 0.0f;
  return draw < percent;
}

// ------------------------------------------------------------- setting up

void DuelModeManager::Awake() {
  PlayerUpgrades = StartingLevels(maxLengthLevel, maxPowerLevel, maxSizeLevel);
  OpponentUpgrades = PlayerUpgrades;
  RunState::Of(*this).IsDuelMode = true;
  RunModes& modes = RunModes::Of(*this);
  modes.duel = true;
  modes.duelStarted = false;
  modes.duelCameraPosition = DuelCameraPosition;
  // Comes before the events, because their listeners read the levels from RunModes.
  Publish();
  OnUpgradedPlayer.Invoke();
  modes.duelUpgraded.Invoke(true);
  OnUpgradedOpponent.Invoke();
  modes.duelUpgraded.Invoke(false);

  // The opponent's head wears a skin of the catalogue; only its id is kept
  // here, the player's own skin and its bonuses stay as saved.
  std::vector<std::string> skins;
  for (const ItemRef& item : ItemCatalogue::Default())
    if (item && item->ItemType == ItemType::Skin) skins.push_back(item->ID);
  // One roll per match, shared with the arm's dresser through the run's
  // modes: whichever asks first rolls, the other reads it.
  if (modes.OpponentSkin.empty() && !skins.empty())
    modes.OpponentSkin = skins[static_cast<size_t>(random().Range(0, static_cast<int>(skins.size())))];
  OpponentSkin = modes.OpponentSkin;
  // A name or flag that is already set is kept; only missing ones are rolled.
  if (OpponentName.empty()) OpponentName = DuelNamePool::RandomName(random());
  if (!_opponentSprite) ChoseFlag();

  RunEvents& run = RunEvents::Of(*this);
  engine::Listen(run.levelFinishedInDuel, *this, [this] { OnGameFinished(); });
  engine::Listen(run.moneyEarned, *this, [this](bool player, float v) {
    // Money counts only while the match runs. Sales that come in after the finish would otherwise
    // be added to shares already scaled for the payout.
    if (!DuelStarted) return;
    (player ? PlayerMoney : OpponentMoney) += v;
  });
}

void DuelModeManager::Start() {
  engine::Listen(RunEvents::Of(*this).OnGameStart, *this, [this] { GameStarted(); });
  FillInStartUpgrades();
}

// Takes back the mode flags set in Awake, so that nothing reading them later still believes a duel
// is on.
void DuelModeManager::OnDestroySpecific() {
  RunState::Of(*this).IsDuelMode = false;
  RunModes& modes = RunModes::Of(*this);
  modes.duel = false;
  modes.duelStarted = false;
}

// RunModes holds its own set of the levels, so every change to PlayerUpgrades or OpponentUpgrades
// must be followed by this call, and before anyone is told of the change.
void DuelModeManager::Publish() {
  RunModes& modes = RunModes::Of(*this);
  modes.playerLevels = PlayerUpgrades;
  modes.opponentLevels = OpponentUpgrades;
  modes.playerStages = {PlayerUpgrades.Get(DuelUpgradeTypes::Length), PlayerUpgrades.Get(DuelUpgradeTypes::Size)};
  modes.opponentStages = {OpponentUpgrades.Get(DuelUpgradeTypes::Length), OpponentUpgrades.Get(DuelUpgradeTypes::Size)};
}

std::string DuelModeManager::PlayersName() const {
  return PlatformPrefs::GetString(DuelKeys::PlayerName, DuelKeys::DefaultPlayerName);
}

// ------------------------------------------------------------- offers

void DuelModeManager::FillInStartUpgrades() {
  engine::Random& rng = random();
  const bool twoBanners = Chance(rng, 50.0f);
  // A coin toss decides between two banner cards with one rare and one banner card with two rare:
  // three cards either way, fewer if a pool is too small.
  auto banner = DrawDistinct(RVUpgrades, twoBanners ? 2 : 1, rng);
  auto rare = DrawDistinct(RareUpgrades, twoBanners ? 1 : 2, rng);
  if (UpgradeSelectionArea* picker = UpgradesContainer.Get()) {
    picker->Fill(banner, rare, false);
    // No countdown runs before the match, so the picker gets -1 here, as it does after the finish.
    picker->SetTimer(-1.0f);
  }
}

void DuelModeManager::FillInNormalUpgrades() {
  engine::Random& rng = random();
  int rare = 0;
  if (Chance(rng, 10.0f)) rare = 2;
  else if (Chance(rng, 50.0f)) rare = 1;
  auto rareCards = DrawDistinct(RareUpgrades, rare, rng);
  auto normalCards = DrawDistinct(NormalUpgrades, 3 - rare, rng);
  if (UpgradeSelectionArea* picker = UpgradesContainer.Get()) picker->Fill(rareCards, normalCards, true);
  RunEvents::Of(*this).hapticRequested.Invoke(HapticType::Big);
}

void DuelModeManager::Update() {
  if (!DuelStarted) return;
  popupTimer -= time().DeltaTime();
  if (popupTimer < 0.0f) {
    // Reset before the picker is given the time below, so it is never handed a negative value
    // during the match. The first offer comes after kFirstOffer, later ones every kOfferPeriod.
    popupTimer = kOfferPeriod;
    StartCoroutine(Offer());
  }
  if (UpgradeSelectionArea* picker = UpgradesContainer.Get()) picker->SetTimer(popupTimer);
}

// The old cards go at once, the new ones are filled in half a second later and shown after another
// half. The match can end during either wait, so finished_ is tested after each; without that the
// cards would return over the result.
engine::Routine DuelModeManager::Offer() {
  if (UpgradeSelectionArea* picker = UpgradesContainer.Get()) picker->Hide();
  co_await engine::Wait::Seconds(0.5f);
  if (finished_) co_return;
  FillInNormalUpgrades();
  co_await engine::Wait::Seconds(0.5f);
  if (finished_) co_return;
  if (UpgradeSelectionArea* picker = UpgradesContainer.Get()) picker->Show();
}

// ------------------------------------------------------------- cards

void DuelModeManager::SelectUpgrade(bool isPlayer, const DuelUpgrade& upgrade) {
  // A tap or the computer's pick that lands after the picture is cleared
  // would start a new match on an empty wall.
  if (finished_) return;
  // Only the player's pick can start the game. DuelStarted is not set here but in GameStarted,
  // which listens for OnGameStart.
  if (isPlayer && !DuelStarted)
    if (GameManager* gm = GameManager::Instance()) gm->StartGame();
  DuelUpgradeLevels& levels = isPlayer ? PlayerUpgrades : OpponentUpgrades;
  Apply(levels, upgrade, maxLengthLevel, maxPowerLevel, maxSizeLevel);
  Publish();
  if (isPlayer) {
    OnUpgradedPlayer.Invoke();
    if (UpgradeSelectionArea* picker = UpgradesContainer.Get()) picker->Hide();
  } else {
    OnUpgradedOpponent.Invoke();
  }
  RunModes::Of(*this).duelUpgraded.Invoke(isPlayer);
  StartCoroutine(UpgradedNextFrame(isPlayer));
}

// GameManager hears of the upgrade one frame after the levels were published and the events sent,
// and not at all if the match ended in between.
engine::Routine DuelModeManager::UpgradedNextFrame(bool isPlayer) {
  co_await engine::Wait::Frame();
  if (finished_) co_return;
  if (GameManager* gm = GameManager::Instance()) {
    if (isPlayer) gm->PlayerUpgraded();
    else gm->OpponentUpgraded();
  }
}

// ------------------------------------------------------------- the match

void DuelModeManager::GameStarted() {
  if (finished_) return;
  DuelStarted = true;
  RunModes::Of(*this).duelStarted = true;
  if (DuelPlayerNames* names = PlayerNames.Get()) names->gameObject().SetActive(false);
  OnDuelStarted.Invoke();
}

void DuelModeManager::OnGameFinished() {
  // Ignores a finish before the start, and a second one, which would scale the money again.
  if (!DuelStarted) return;
  DuelStarted = false;
  finished_ = true;
  RunModes::Of(*this).duelStarted = false;
  RunState::Of(*this).canMove = false;
  if (UpgradeSelectionArea* picker = UpgradesContainer.Get()) {
    picker->StopPicks();
    picker->Hide();
    picker->SetTimer(-1.0f);
  }
  // Taken from the sum before either side is scaled, and the same for both, so the winner stays
  // the winner: 3000 and 2000 total 5000, and at 0.25 become 750 and 500.
  const float factor = PayoutFactor(PlayerMoney + OpponentMoney);
  PlayerMoney *= factor;
  OpponentMoney *= factor;
  if (cubedig::DuelCompleteUI* ui = DuelCompleteUI.Get()) {
    ui->Fill(PlayerMoney, OpponentMoney);
    ui->Show();
  }
}

// ------------------------------------------------------------- names and board

void DuelModeManager::ChoseFlag() {
  // With no flags to choose from, the current sprite stays.
  if (_flags.empty()) return;
  _opponentSprite = _flags[static_cast<size_t>(random().Range(0, static_cast<int>(_flags.size())))];
}

float DuelModeManager::GetPlayerCash() const { return PlatformPrefs::GetFloat(DuelKeys::PlayerCash, 0.0f); }

// Adds value to the saved cash; it does not replace it.
void DuelModeManager::SavePlayerCash(float value) {
  PlatformPrefs::SetFloat(DuelKeys::PlayerCash, Balances::SaturatedAdd(GetPlayerCash(), value));
}

void DuelModeManager::ShowLeaderboard(std::function<void()> onComplete) {
  const float S = GetPlayerCash();
  // The winner also takes the opponent's share; a draw or a loss pays only the player's own. With
  // 750 against 500 the gain is 1250, so saved cash of 1000 counts up to 2250. Each call saves the
  // gain again, so it belongs once per match.
  const float gain = PlayerMoney + (PlayerMoney > OpponentMoney ? OpponentMoney : 0.0f);
  const float next = Balances::SaturatedAdd(S, gain);
  if (DuelLeaderboard* board = _leaderboard.Get()) {
    board->playerName = PlayersName();
    board->Show(Balances::Whole(S), Balances::Whole(next), std::move(onComplete));
  } else if (onComplete) {
    onComplete();
  }
  SavePlayerCash(gain);
}

void DuelModeManager::ShowLeaderboardTheMain() {
  const float S = GetPlayerCash();
  engine::Engine* e = &engine();
  // Captures the engine and not this manager, so the callback does not depend on the manager still
  // being there when the board is closed.
  auto toMain = [e] { e->LoadScene(SceneNames::GamePlay); };
  if (DuelLeaderboard* board = _leaderboard.Get()) {
    board->playerName = PlayersName();
    board->Show(Balances::Whole(S), Balances::Whole(Balances::SaturatedAdd(S, PlayerMoney)), toMain);
  } else {
    toMain();
  }
}

void DuelModeManager::HideLeaderboard() {
  if (DuelLeaderboard* board = _leaderboard.Get()) board->Hide();
}

void DuelModeManager::NameUpdated() {
  if (DuelPlayerNames* names = PlayerNames.Get()) names->Fill();
}

}  // namespace cubedig
