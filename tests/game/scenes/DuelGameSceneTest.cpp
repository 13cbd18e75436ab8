// The assembled "DuelGame" scene and the duel's entry in "GamePlay", driven
// headless as a player would: the search settles, the opening card starts
// the match, offers come and the computer takes its card, the picture is
// cleared, the result pays out once and the leaderboard keeps the score;
// the main game's own keys stay as they were.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/duel/DuelCompleteUI.h"
#include "game/duel/DuelLeaderboard.h"
#include "game/duel/DuelModeFindPlayer.h"
#include "game/duel/DuelModeManager.h"
#include "game/duel/DuelPlayerNames.h"
#include "game/duel/OpponentControl.h"
#include "game/duel/OpponentHead.h"
#include "game/duel/UpgradeOption.h"
#include "game/duel/UpgradeSelectionArea.h"
#include "game/excavator/Control.h"
#include "game/excavator/DigFx.h"
#include "game/level/Cam.h"
#include "game/excavator/Head.h"
#include "game/excavator/Sell.h"
#include "game/excavator/TreadmillController.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/level/Progress.h"
#include "game/run/MoveDirection.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"
#include "game/scenes/DuelGameScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/ui/GamifiedRVView.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

using T = DuelUpgradeTypes;

class DuelGameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::RendererOptions ro;
    // CUBEDIG_SCENE_SHOTS=1 under a display writes screenshots to /tmp for a look.
    if (std::getenv("CUBEDIG_SCENE_SHOTS") && std::getenv("DISPLAY")) ro.backend = engine::RenderBackendKind::OpenGL;
    renderer = engine::Renderer::Install(e, ro);
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    RegisterGamePlayScene(e, content);
    RegisterDuelGameScene(e, content);
    PlatformPrefs::SetBool("FIRST_RUN_KEY", true);
  }
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }
  void Frames(int n) { e.RunFrames(n, 1.0f / 60.0f); }
  void Shot(const char* name) {
    if (renderer && renderer->drawsPixels()) renderer->SaveScreenshot(std::string("/tmp/") + name);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  void LoadDuel() {
    e.LoadSceneImmediate("DuelGame");
    Frames(3);
    duel = DuelModeManager::Instance();
    ASSERT_NE(duel, nullptr);
    picker = duel->UpgradesContainer.Get();
    ASSERT_NE(picker, nullptr);
  }
  // Settles the search, then taps the first shown card.
  void StartMatch() {
    Seconds(2.0f);
    ASSERT_FALSE(picker->ShownItems.empty());
    picker->ShownItems.front()->SelectButton->Press();
    Frames(2);
    ASSERT_TRUE(duel->DuelStarted);
  }
  engine::Button* ButtonNamed(const char* name) {
    for (engine::Button* b : e.FindObjectsOfType<engine::Button>(true))
      if (b->gameObject().name() == name) return b;
    return nullptr;
  }
  int Sum(const DuelUpgradeLevels& l) {
    int s = 0;
    for (int v : l.levels) s += v;
    return s;
  }

  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{5};
  engine::Renderer* renderer = nullptr;
  DuelModeManager* duel = nullptr;
  UpgradeSelectionArea* picker = nullptr;
};

// Wiring the match cannot do without: each of these missing would leave a
// player with a duel that cannot start, be played or be left.
TEST_F(DuelGameSceneTest, TheDuelsRequiredWiringIsInPlace) {
  LoadDuel();
  RunState& run = RunState::Of(e.activeScene());
  RunModes& modes = RunModes::Of(e.activeScene());
  EXPECT_TRUE(run.IsDuelMode);
  EXPECT_TRUE(modes.duel);
  EXPECT_FALSE(modes.duelStarted);
  EXPECT_TRUE(duel->PlayerNames) << "the names panel";
  EXPECT_TRUE(duel->DuelCompleteUI) << "the result screen";
  EXPECT_TRUE(duel->_leaderboard) << "the leaderboard";
  EXPECT_FALSE(duel->_flags.empty()) << "the flag pool";
  EXPECT_FALSE(duel->RVUpgrades.empty() || duel->RareUpgrades.empty() || duel->NormalUpgrades.empty());
  EXPECT_EQ(picker->Options.size(), 3u);
  EXPECT_EQ(picker->RVOptions.size(), 2u);
  for (const auto& slot : picker->Options) EXPECT_TRUE(slot && slot->SelectButton && slot->area);
  EXPECT_TRUE(duel->DuelCompleteUI->RVView && duel->DuelCompleteUI->RVView->Cursor) << "the wheel";
  EXPECT_TRUE(duel->DuelCompleteUI->ReturnToMain) << "the way back to the main game";
  EXPECT_NE(ButtonNamed("DuelBackButton"), nullptr) << "leaving mid-match";

  // Both sides dig, sell and push with their own parts.
  int players = 0, opponents = 0;
  for (Sell* s : e.FindObjectsOfType<Sell>()) (s->IsPlayer ? players : opponents)++;
  EXPECT_EQ(players, 1);
  EXPECT_EQ(opponents, 1);
  players = opponents = 0;
  for (TreadmillController* t : e.FindObjectsOfType<TreadmillController>()) (t->IsPlayer ? players : opponents)++;
  EXPECT_EQ(players, 1);
  EXPECT_EQ(opponents, 1);
  Upgrade* up = e.Find("Manager")->GetComponent<Upgrade>();
  ASSERT_NE(up, nullptr);
  ASSERT_NE(up->PlayerHead(), nullptr);
  ASSERT_NE(up->OpponentHead(), nullptr);
  EXPECT_TRUE(up->OpponentHead()->isOpponent);
  EXPECT_NE(up->OpponentHead()->GetComponent<OpponentHead>(), nullptr) << "the opponent's digging rule";
  auto* steering = e.FindObjectOfType<OpponentControl>();
  ASSERT_NE(steering, nullptr);
  EXPECT_EQ(steering->_head.Get(), up->OpponentHead()->GetComponent<engine::Rigidbody>());
  EXPECT_TRUE(run.Control && run.Control->_head) << "the player's arm driver";
  EXPECT_TRUE(run.joystick) << "the stick";
  EXPECT_TRUE(run.Cam && run.Cam->wall) << "the camera knows the picture";
  DigFx* digFx = e.FindObjectOfType<DigFx>();
  ASSERT_NE(digFx, nullptr) << "the dig's feedback";
  EXPECT_TRUE(digFx->progress && digFx->bar && digFx->cam);
  // Half of each shop table on both sides, whatever the player's saved stages.
  EXPECT_EQ(duel->PlayerUpgrades.Get(T::Length), static_cast<int>(content->shop.prices.Long.size()) / 2);
  EXPECT_EQ(duel->OpponentUpgrades.levels, duel->PlayerUpgrades.levels);
}

TEST_F(DuelGameSceneTest, TheSearchSettlesOnTheOpponentTheNamesPanelShows) {
  LoadDuel();
  auto* search = e.FindObjectOfType<DuelModeFindPlayer>();
  ASSERT_NE(search, nullptr);
  Seconds(0.85f);
  EXPECT_EQ(search->rolls(), 4);
  Seconds(0.15f);
  EXPECT_EQ(search->rolls(), DuelModeFindPlayer::kRolls);
  EXPECT_GT(duel->OpponentName.size(), 1u);
  auto* names = duel->PlayerNames.Get();
  EXPECT_EQ(names->OpponentName->text(), duel->OpponentName);
  EXPECT_EQ(names->PlayerInputField->text(), "Player");
  Seconds(1.0f);
  EXPECT_FALSE(search->gameObject().activeInHierarchy());

  // The typed name is cleaned and saved once editing ends, not per key.
  names->PlayerInputField->SetText("Zed");
  EXPECT_FALSE(PlatformPrefs::HasKey("Player_Name"));
  names->NameEdited("  Zed\x01 the Great and Mighty");
  EXPECT_EQ(PlatformPrefs::GetString("Player_Name", ""), "Zed the Great an");
  EXPECT_EQ(names->PlayerInputField->text(), "Zed the Great an");
}

TEST_F(DuelGameSceneTest, TheOpeningCardStartsTheMatchAndEveryOfferGivesTheComputerACard) {
  LoadDuel();
  Seconds(2.0f);
  EXPECT_EQ(picker->ShownItems.size(), 3u);
  EXPECT_FALSE(picker->TimerParent->activeInHierarchy());
  EXPECT_FALSE(picker->opponentPickPending()) << "the opening offer is the player's alone";
  EXPECT_FALSE(RunState::Of(e.activeScene()).canMove);

  int opponentUpgrades = 0;
  duel->OnUpgradedOpponent.Subscribe([&] { ++opponentUpgrades; });
  const int before = Sum(duel->PlayerUpgrades);
  UpgradeOption* first = picker->ShownItems[0].Get();
  UpgradeOption* second = picker->ShownItems[1].Get();
  first->SelectButton->Press();
  // The panel slides away; a second tap in the same offer does nothing.
  second->SelectButton->Press();
  Frames(2);
  EXPECT_TRUE(duel->DuelStarted);
  EXPECT_TRUE(RunState::Of(e.activeScene()).canMove);
  EXPECT_FALSE(duel->PlayerNames->gameObject().activeInHierarchy());
  const int afterFirst = Sum(duel->PlayerUpgrades);
  EXPECT_LE(afterFirst - before, first->upgrade.Value);
  Seconds(2.0f);
  EXPECT_EQ(opponentUpgrades, 0);
  EXPECT_TRUE(picker->TimerParent->activeInHierarchy());
  EXPECT_EQ(picker->timerText->text(), "8s");

  // The first offer 10 s after the start, shown a second later; the player
  // answers at once and the computer still picks 4 to 8 s after the show.
  Seconds(9.2f);
  ASSERT_TRUE(picker->opponentPickPending());
  picker->ShownItems[0]->SelectButton->Press();
  Frames(2);
  Seconds(3.8f);
  EXPECT_EQ(opponentUpgrades, 0);
  Seconds(4.3f);
  EXPECT_EQ(opponentUpgrades, 1);
  int marked = 0;
  for (const auto& slot : picker->ShownItems) marked += slot->pickedByOpponent();
  EXPECT_EQ(marked, 1);
}

TEST_F(DuelGameSceneTest, ClearingThePicturePaysTheResultOnceAndLeavesTheMainGameAlone) {
  PlatformPrefs::SetInt("Level", 3);
  PlatformPrefs::SetInt("LastLevelIndex", 7);
  PlatformPrefs::SetFloat("MoneySpent", 40.0f);
  PlatformPrefs::SetFloat("Money", 100.0f);
  PlatformPrefs::SetInt("Long", 2);
  PlatformPrefs::SetFloat("Duel_Player_Cash", 2000.0f);
  LoadDuel();
  StartMatch();
  // A total of 3999 pays 9.375 % of each side's money.
  duel->PlayerMoney = 1000.0f;
  duel->OpponentMoney = 2999.0f;
  // The opponent's head takes the last cubes: that ends the match too.
  Progress* progress = Progress::Instance();
  ASSERT_NE(progress, nullptr);
  for (int guard = 0; guard < 10000 && duel->DuelStarted; ++guard) progress->KillBlockOpponent();
  Frames(1);
  EXPECT_TRUE(duel->finished());
  EXPECT_FLOAT_EQ(duel->PlayerMoney, 93.75f);
  EXPECT_NEAR(duel->OpponentMoney, 281.15625f, 1e-3);
  EXPECT_EQ(PlatformPrefs::GetInt("Level", 0), 3);
  EXPECT_EQ(PlatformPrefs::GetInt("LastLevelIndex", 0), 7);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("MoneySpent", 0), 40.0f);
  EXPECT_EQ(PlatformPrefs::GetInt("Long", 0), 2);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0), 100.0f);
  EXPECT_FALSE(RunState::Of(e.activeScene()).canMove);

  // A leftover tap after the finish starts nothing on the cleared wall.
  const auto levels = duel->PlayerUpgrades.levels;
  picker->ShownItems.front()->SelectButton->SetInteractable(true);
  picker->PlayerTapped(*picker->ShownItems.front());
  duel->SelectUpgrade(false, duel->NormalUpgrades.front());
  EXPECT_EQ(duel->PlayerUpgrades.levels, levels);
  EXPECT_FALSE(duel->DuelStarted);
  EXPECT_FALSE(picker->opponentPickPending());

  DuelCompleteUI* ui = duel->DuelCompleteUI.Get();
  EXPECT_EQ(ui->TitleText->text(), "So Close!");
  EXPECT_FALSE(ui->WinningObject->activeInHierarchy());
  // Bars fill, then two seconds, then the leaderboard: a loss adds P only.
  Seconds(4.0f);
  DuelLeaderboard* board = duel->_leaderboard.Get();
  ASSERT_TRUE(board->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Duel_Player_Cash", 0), 2093.75f);
  Seconds(2.0f);
  EXPECT_EQ(board->shownScore(), 2093);
  ButtonNamed("LeaderboardContinue")->Press();
  Frames(2);
  ASSERT_TRUE(ui->wheelShown());
  EXPECT_TRUE(ui->ReturnToMain->gameObject().activeInHierarchy());

  const int m = ui->RVView->GetValue();
  ButtonNamed("WheelClaimButton")->Press();
  // The decline and the way home after a claim pay nothing more.
  ui->RVView->OnNoThanks();
  ui->ReturnToMain->Press();
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0), 100.0f + 93.75f * static_cast<float>(m));
  Frames(2);
  EXPECT_EQ(e.activeScene().name(), "DuelGame") << "the wheel leads into the next duel";
  EXPECT_EQ(PlatformPrefs::GetInt("Level", 0), 3);
}

TEST_F(DuelGameSceneTest, AWinTakesTheLosersMoneyAndBothIntoTheScore) {
  PlatformPrefs::SetFloat("Money", 0.0f);
  LoadDuel();
  StartMatch();
  duel->PlayerMoney = 10000.0f;
  duel->OpponentMoney = 2000.0f;
  Progress* progress = Progress::Instance();
  for (int guard = 0; guard < 10000 && duel->DuelStarted; ++guard) progress->KillBlock();
  Frames(1);
  ASSERT_TRUE(duel->finished());
  DuelCompleteUI* ui = duel->DuelCompleteUI.Get();
  EXPECT_EQ(ui->TitleText->text(), "You Won!");
  EXPECT_TRUE(ui->WinningObject->activeInHierarchy());
  Seconds(6.0f);
  // 15 % of 12000: 1500 against 300, shown as 1500 against 750; the bar
  // hands the 750 over, and the score takes both match amounts.
  EXPECT_FLOAT_EQ(ui->_opponentMoney, 0.0f);
  EXPECT_FLOAT_EQ(ui->_playerMoney, 2250.0f);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Duel_Player_Cash", 0), 1800.0f);
  Shot("duel-board.png");
  ButtonNamed("LeaderboardContinue")->Press();
  Frames(30);
  Shot("duel-wheel.png");
  ui->ReturnToMain->Press();
  ui->RVView->OnRvClick();
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0), 2250.0f);
  Frames(2);
  EXPECT_EQ(e.activeScene().name(), "GamePlay");
}

TEST_F(DuelGameSceneTest, TheMainGameOffersTheDuelOnceTheFirstLevelIsDone) {
  PlatformPrefs::SetInt("Level", 0);
  e.LoadSceneImmediate("GamePlay");
  Frames(3);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->_duelModeUnlocked) << "the duel-unlocked popup";
  EXPECT_EQ(ButtonNamed("DuelButton")->gameObject().activeInHierarchy(), false);
  EXPECT_TRUE(e.Find("DuelLocked")->activeInHierarchy());
  PlatformPrefs::SetInt("Level", 1);
  e.LoadSceneImmediate("GamePlay");
  Frames(3);
  engine::Button* entry = ButtonNamed("DuelButton");
  ASSERT_TRUE(entry && entry->gameObject().activeInHierarchy());
  entry->Press();
  Frames(2);
  EXPECT_EQ(e.activeScene().name(), "DuelGame");
  // Leaving mid-match pays nothing and goes home.
  PlatformPrefs::SetFloat("Money", 55.0f);
  Frames(3);
  ButtonNamed("DuelBackButton")->Press();
  Frames(2);
  EXPECT_EQ(e.activeScene().name(), "GamePlay");
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0), 55.0f);
}

}  // namespace
}  // namespace cubedig
