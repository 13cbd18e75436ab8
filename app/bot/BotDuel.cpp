// The bot in a duel. It takes the opening card (the longest arm it is
// offered, then the biggest head, the multiplier, the belt, the saw), digs
// its half of the picture with the same lane mowing as a run, takes a card
// at every offer it sees, counts up the result, waits out the leaderboard
// and answers the wheel: claim and fight again while duels are wanted,
// otherwise back to the main game with the payout.

#include <cstdio>

#include "app/bot/Bot.h"
#include "app/script/WorldQuery.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "game/duel/DuelCompleteUI.h"
#include "game/duel/DuelLeaderboard.h"
#include "game/duel/DuelModeFindPlayer.h"
#include "game/duel/DuelModeManager.h"
#include "game/duel/DuelModeStartButtonSwitcher.h"
#include "game/duel/UpgradeOption.h"
#include "game/duel/UpgradeSelectionArea.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/level/Progress.h"

namespace cubedig::bot {

namespace {

constexpr double kDuelScreenPatience = 10.0;
// The leaderboard counts up for 1.5 s before it lets go.
constexpr double kBoardPatience = 5.0;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

int CardRank(DuelUpgradeTypes t) {
  switch (t) {
    case DuelUpgradeTypes::Length: return 0;
    case DuelUpgradeTypes::Size: return 1;
    case DuelUpgradeTypes::Multiplier: return 2;
    case DuelUpgradeTypes::Treadmill: return 3;
    case DuelUpgradeTypes::Strength: return 4;
  }
  return 5;
}

}  // namespace

bool Bot::WantDuel() const {
  return config_.duels && duels_ < *config_.duels && DuelModeStartButtonSwitcher::DuelReachable();
}

bool Bot::PickCard(const char* why, double now) {
  UpgradeSelectionArea* picker = engine_.FindObjectOfType<UpgradeSelectionArea>();
  if (!picker) return false;
  UpgradeOption* best = nullptr;
  for (const auto& ref : picker->ShownItems) {
    UpgradeOption* o = ref.Get();
    if (!o || !o->gameObject().activeInHierarchy() || o->pickedByOpponent()) continue;
    if (!o->SelectButton || !o->SelectButton->IsInteractable()) continue;
    if (!best || CardRank(o->upgrade.UpgradeType) < CardRank(best->upgrade.UpgradeType)) best = o;
  }
  if (!best || now < nextPress_ || !InterfaceListens()) return false;
  Trace(std::string("duel card (") + why + "): " + best->gameObject().name());
  best->SelectButton->Press();
  nextPress_ = now + 0.25;
  ++duelCards_;
  return true;
}

void Bot::LeaveDuel(double now) {
  const bool again = config_.duels && duels_ < *config_.duels;
  const char* button = again ? "WheelClaimButton" : "DuelReturnToMain";
  if (Await(duelWheelWaitSince_, Pressable(button) && InterfaceListens(), now, kDuelScreenPatience,
            std::string("the duel's wheel is up but ") + Quoted(button) + " cannot be pressed: " +
                script::WhyNotPressable(engine_, button)) &&
      PressNamed(button, now)) {
    duelLeaving_ = true;
    Trace(again ? "duel: wheel claimed, next duel" : "duel: back to the main game");
  }
}

void Bot::OnDuel(GameManager& gm, double now) {
  engine::VirtualInput* pad = Pad();
  if (!pad) return;
  Survey();
  DuelModeManager* duel = DuelModeManager::Instance();
  if (!duel) {
    Fail("the scene \"DuelGame\" has no duel manager: nothing to play");
    return;
  }
  if (duelSince_ < 0.0) {
    duelSince_ = now;
    duelCards_ = 0;
    duelCounted_ = false;
    duelLeaving_ = false;
    current_.cubes = 0;
    Progress* p = Progress::Instance();
    startCount_ = p ? p->currentCount : 0;
    lastProgress_ = now;
  }
  if (duelLeaving_) {
    phase_ = "leaving the duel";
    pad->SetStick({0.0f, 0.0f});
    return;
  }

  if (DuelModeFindPlayer* search = engine_.FindObjectOfType<DuelModeFindPlayer>(); search && search->isActiveAndEnabled()) {
    phase_ = "duel: opponent search";
    pad->SetStick({0.0f, 0.0f});
    return;
  }

  if (duel->finished()) {
    pad->SetStick({0.0f, 0.0f});
    if (!duelCounted_) {
      duelCounted_ = true;
      ++duels_;
      lastProgress_ = now;
      const bool won = duel->PlayerMoney > duel->OpponentMoney;
      std::printf("duel=%d won=%s player=%d opponent=%d cards=%d seconds=%.0f\n", duels_, won ? "yes" : "no",
                  static_cast<int>(duel->PlayerMoney), static_cast<int>(duel->OpponentMoney), duelCards_,
                  now - duelSince_);
    }
    DuelCompleteUI* result = duel->DuelCompleteUI.Get();
    if (result && result->wheelShown()) {
      phase_ = "duel: wheel";
      LeaveDuel(now);
      return;
    }
    DuelLeaderboard* board = duel->_leaderboard.Get();
    if (board && board->gameObject().activeInHierarchy()) {
      phase_ = "duel: leaderboard";
      duelCardWaitSince_ = -1.0;
      if (Await(duelBoardWaitSince_, Pressable("LeaderboardContinue") && InterfaceListens(), now, kBoardPatience,
                "the duel's leaderboard is up but \"LeaderboardContinue\" cannot be pressed: " +
                    script::WhyNotPressable(engine_, "LeaderboardContinue")))
        PressNamed("LeaderboardContinue", now);
      return;
    }
    phase_ = "duel: result";
    // The bars fill and the winner's swallows the loser's; then the board.
    // The cards are over: their clock times the result screen.
    Await(duelCardWaitSince_, false, now, kDuelScreenPatience + 20.0,
          "the duel is over but neither its leaderboard nor its wheel comes up");
    return;
  }

  if (!duel->DuelStarted) {
    phase_ = "duel: opening card";
    pad->SetStick({0.0f, 0.0f});
    Await(duelCardWaitSince_, PickCard("opening", now) || now < nextPress_, now, kDuelScreenPatience,
          "the duel's opening cards are up but none can be picked (\"DuelCard1\": " +
              script::WhyNotPressable(engine_, "DuelCard1") + ")");
    return;
  }
  duelCardWaitSince_ = -1.0;
  duelBoardWaitSince_ = -1.0;

  // An offer on screen that the bot has not answered yet.
  if (UpgradeSelectionArea* picker = duel->UpgradesContainer.Get();
      picker && !picker->playerPicked() && !picker->ShownItems.empty() && picker->Visuals &&
      picker->Visuals->anchoredPosition().y > UpgradeSelectionArea::kShownY - 40.0f)
    PickCard("offer", now);

  if (!gm.state().canMove) {
    phase_ = "duel: waiting for the controls";
    pad->SetStick({0.0f, 0.0f});
    return;
  }
  // Either side's cubes are progress: the match is moving towards its end.
  if (Progress* p = Progress::Instance()) {
    if (startCount_ <= 0 || p->currentCount > startCount_) startCount_ = p->currentCount;
    const int knocked = startCount_ - p->currentCount;
    if (knocked > current_.cubes) {
      current_.cubes = knocked;
      lastProgress_ = now;
    }
  }
  Steer(gm, now);
  phase_ = "duel: digging";
}

}  // namespace cubedig::bot
