/*
 * Checks that pad shortcuts click the menu buttons only when those can be used, and that the show
 * and hide methods switch the right objects. The constructor builds a scene whose four buttons
 * count their clicks in fixture members. Tests press pad actions, let frames run and compare the
 * counters, or call the manager directly and look at the active flags.
 */
#include "game/economy/UIManager.h"

#include <gtest/gtest.h>

#include "engine/input/InputActions.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

namespace A = engine::InputAction;

class UIManagerTest : public testing::MenuFixture {
 protected:
  UIManagerTest() {
    Load("GamePlay", [this](engine::Engine& e) {
      ui = &e.CreateGameObject("UIManager").AddComponent<UIManager>();
      ui->AllUI = &canvas->AddComponent<engine::CanvasGroup>();
      // The counter's address is handed on to the entry, so it has to be a fixture member that
      // outlives this builder.
      const auto button = [&](const char* name, int& clicks) {
        return MakeEntry(name, &clicks).btn;
      };
      ui->playBtn = button("Play", play);
      ui->prestigeBtn = button("Prestige", prestige);
      ui->skinsBtn = button("Skins", skins);
      ui->upgradesBtn = button("Upgrades", upgrades);
      ui->FuelIndicator = &e.CreateGameObject("Fuel", &canvas->transform());
      ui->MainCanvas = &e.CreateGameObject("MainCanvas");
      ui->MainMenuCanvas = &e.CreateGameObject("MainMenuCanvas");
      ui->ShopCanvas = &e.CreateGameObject("ShopCanvas");
    });
    Frames(1);
  }
  void Press(int action) {
    pad().Press(action);
    Frames(2);
  }
  UIManager* ui = nullptr;
  int play = 0, prestige = 0, skins = 0, upgrades = 0;
};

TEST_F(UIManagerTest, ControllerShortcutsPressTheMenuButtons) {
  Press(A::X);
  Press(A::Y);
  Press(A::RTrigger);
  Press(A::LTrigger);
  // Comparing all four counters at once also catches a button that was clicked twice.
  EXPECT_EQ((std::vector<int>{play, prestige, skins, upgrades}), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(UIManagerTest, ShortcutsSkipHiddenOrDisabledButtonsAndRunsInProgress) {
  // Three ways of blocking a button are mixed here: play and prestige are hidden, skins is
  // disabled and upgrades is not interactable. Each must be enough by itself to swallow the
  // shortcut.
  ui->HideRightBtns();
  ui->skinsBtn->SetEnabled(false);
  ui->upgradesBtn->SetInteractable(false);
  Press(A::X);
  Press(A::Y);
  Press(A::RTrigger);
  Press(A::LTrigger);
  EXPECT_EQ((std::vector<int>{play, prestige, skins, upgrades}), (std::vector<int>{0, 0, 0, 0}));

  // With the buttons visible again, gameOn is the only thing left that can stop the play shortcut.
  ui->ShowRightBtns();
  ui->gameOn = true;
  Press(A::X);
  EXPECT_EQ(play, 0) << "no menu shortcuts during a run";
}

TEST_F(UIManagerTest, GroupsShowAndHide) {
  // Despite its name, this call has to reach all four buttons as well as the fuel indicator.
  ui->HideLeftBtns();
  for (auto* go : {ui->FuelIndicator.Get(), &ui->skinsBtn->gameObject(), &ui->upgradesBtn->gameObject(),
                   &ui->playBtn->gameObject(), &ui->prestigeBtn->gameObject()})
    EXPECT_FALSE(go->activeSelf()) << go->name();
  ui->ShowLeftBtns();
  EXPECT_TRUE(ui->FuelIndicator->activeSelf());
  EXPECT_TRUE(ui->playBtn->gameObject().activeSelf());

  // The chest room "shows" its own screen by taking the main canvases away.
  ui->ShowMainUI();
  EXPECT_FALSE(ui->MainCanvas->activeSelf());
  EXPECT_FALSE(ui->ShopCanvas->activeSelf());
  ui->HideMainUI();
  EXPECT_TRUE(ui->MainMenuCanvas->activeSelf());

  // This hides through the group's alpha, so the check reads the alpha and not an active flag.
  ui->HideAllUI();
  EXPECT_EQ(ui->AllUI->alpha(), 0.0f);
}

}  // namespace
}  // namespace cubedig
