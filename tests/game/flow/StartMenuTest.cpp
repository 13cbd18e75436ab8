/*
 * Drives the start menu with a simulated pad, direct button presses and frame ticks, and checks
 * focus movement, stick repeat, the input delay on a first start and the background load of the
 * game scene. Scene setup happens inside a load callback that fills in the fixture's pointers, so
 * a test has to build its scene before it touches them. StartMenu::firstInit is static and
 * outlives a single test, which is why it is written before every scene build. Pad input is set
 * first and then given frames to take effect, while a button's Press() acts without waiting for
 * one.
 */
#include "game/flow/StartMenu.h"

#include <gtest/gtest.h>

#include "engine/input/InputActions.h"
#include "engine/ui/Image.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

namespace A = engine::InputAction;

class StartMenuTest : public testing::MenuFixture {
 protected:
  // Three entries: play, settings, quit; the game scene preloads in four
  // steps so the bar has something to show.
  void Build(bool firstInit = false) {
    // Set before the load, so that the menu finds the right value when it comes up.
    StartMenu::firstInit = firstInit;
    engine.RegisterScene("GamePlay", [](engine::Scene&) {}, {[] {}, [] {}, [] {}, [] {}});
    Load("MainMenu", [this](engine::Engine& e) {
      engine::GameObject& menuGo = e.CreateGameObject("Menu", &canvas->transform());
      menuGo.AddComponent<engine::RectTransform>();
      menu = &menuGo.AddComponent<StartMenu>();
      play = &MakeEntry("Play", &playClicks);
      settings = &MakeEntry("Settings", &settingsClicks);
      quit = &MakeEntry("Quit");
      menu->btns = {play, settings, quit};
      menu->playBtn = play->btn;
      menu->settingsBtn = settings->btn;
      menu->quitBtn = quit->btn;
      menu->loadingPanel = &e.CreateGameObject("Loading", &canvas->transform());
      menu->loadingPanel->AddComponent<engine::RectTransform>();
      bar = &e.CreateGameObject("Bar", &menu->loadingPanel->transform()).AddComponent<engine::Image>();
      menu->loadingProgress = bar;
    });
    Frames(2);
  }
  int Focus() const { return menu->btnInd; }
  std::vector<bool> Highlights() const {
    return {play->IsHighlighted(), settings->IsHighlighted(), quit->IsHighlighted()};
  }

  // The scene owns the objects behind these pointers, so they are good only until that scene is
  // replaced.
  StartMenu* menu = nullptr;
  ButtonWithIcon *play = nullptr, *settings = nullptr, *quit = nullptr;
  engine::Image* bar = nullptr;
  int playClicks = 0, settingsClicks = 0;
};

TEST_F(StartMenuTest, UpAndDownWrapAroundAndOnlyTheFocusedEntryIsHighlighted) {
  Build();
  EXPECT_EQ(Focus(), 0);
  EXPECT_EQ(Highlights(), (std::vector<bool>{true, false, false}));
  struct Step {
    int action;
    int focus;
  };
  // Starting from entry 0, the focus goes up to 2 (wrap), up to 1, down to 2, down to 0 (wrap) and
  // down to 1. Both ends are crossed, and the last step leaves settings highlighted.
  const Step steps[] = {{A::Up, 2}, {A::Up, 1}, {A::Down, 2}, {A::Down, 0}, {A::Down, 1}};
  for (const Step& s : steps) {
    pad().Press(s.action);
    Frames(2);
    EXPECT_EQ(Focus(), s.focus) << "after pressing " << s.action;
  }
  EXPECT_EQ(Highlights(), (std::vector<bool>{false, true, false}));
}

TEST_F(StartMenuTest, HeldStickMovesOnceAtOnceThenEveryThreeTenthsOfASecond) {
  Build();
  pad().SetStick({0.0f, -1.0f});  // down
  Frames(2);
  EXPECT_EQ(Focus(), 1) << "the first move is immediate";
  // Frames last 1/60 s, so this makes 14 frames or about 0.23 s of holding. The next 8 bring it to
  // about 0.37 s, past one repeat, and the 20 after that to 0.7 s, past the second at 0.6 s but
  // short of a third.
  Frames(12);  // 0.2 s more
  EXPECT_EQ(Focus(), 1) << "no repeat before 0.3 s";
  Frames(8);
  EXPECT_EQ(Focus(), 2) << "one repeat once 0.3 s have passed";
  Frames(20);
  EXPECT_EQ(Focus(), 0) << "and the repeat wraps";
  // Centring the stick for two frames ends the hold. Without it the opposite push would not count
  // as a fresh deflection.
  pad().SetStick({0.0f, 0.0f});
  Frames(2);
  pad().SetStick({0.0f, 1.0f});  // up: a fresh deflection moves at once
  Frames(2);
  EXPECT_EQ(Focus(), 2);
}

TEST_F(StartMenuTest, ActionPressesTheFocusedEntry) {
  Build();
  pad().Press(A::Down);
  Frames(2);
  pad().Press(A::Action);
  Frames(2);
  EXPECT_FALSE(menu->gameObject().activeSelf()) << "the settings entry hides the menu";

  // The menu hid itself above, so it is set up again. This also puts the focus back on play, from
  // where one step up wraps to quit.
  menu->Setup();
  pad().Press(A::Up);  // from play to quit
  Frames(2);
  pad().Press(A::Action);
  Frames(1);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(StartMenuTest, FirstStartIgnoresInputUntilTheMenuSceneIsUpAndAFewTenthsPassed) {
  Build(/*firstInit=*/true);
  EXPECT_TRUE(menu->loading);
  pad().Press(A::Down);
  Frames(2);
  EXPECT_EQ(Focus(), 0) << "input is ignored during the delay";
  // Together with the frames already run, this makes 24 frames or 0.4 s since the scene was
  // loaded.
  Frames(20);
  EXPECT_FALSE(menu->loading);
  EXPECT_FALSE(StartMenu::firstInit);
  pad().Press(A::Down);
  Frames(2);
  EXPECT_EQ(Focus(), 1);

  // A later title menu of the same run listens at once.
  engine.LoadSceneImmediate("MainMenu");
  // Fetch the menu from the newly loaded scene, because the instance checked above belonged to the
  // scene that was replaced.
  menu = engine.FindObjectOfType<StartMenu>();
  ASSERT_NE(menu, nullptr);
  Frames(1);
  EXPECT_FALSE(menu->loading);
}

TEST_F(StartMenuTest, PlayLoadsTheGameInTheBackgroundBehindTheLoadingBar) {
  Build();
  EXPECT_FALSE(menu->loadingPanel->activeSelf());
  play->btn->Press();
  EXPECT_TRUE(menu->loading);
  EXPECT_TRUE(menu->loadingPanel->activeSelf());
  std::vector<float> fills;
  // The scene name is tested before each read because the bar disappears with the menu scene. The
  // limit of 8 frames keeps a load that never finishes from looping forever.
  for (int i = 0; i < 8 && engine.activeScene().name() == "MainMenu"; ++i) {
    fills.push_back(bar->fillAmount());
    Frames(1);
  }
  EXPECT_EQ(engine.activeScene().name(), "GamePlay");
  ASSERT_GE(fills.size(), 3u);
  // Sorting accepts equal neighbours, so the bar may stand still for a frame but may not move
  // back. The next check then demands real growth over the whole load.
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  EXPECT_GT(fills.back(), fills.front()) << "the bar follows the load";
}

TEST_F(StartMenuTest, PlayWithoutAGameSceneLeavesAWorkingMenu) {
  StartMenu::firstInit = false;
  // No GamePlay scene is registered here, so pressing play has nothing to load. The menu must then
  // drop its loading state and hide the panel again, or the player would be stuck behind it.
  Load("MainMenu", [this](engine::Engine& e) {
    menu = &e.CreateGameObject("Menu").AddComponent<StartMenu>();
    play = &MakeEntry("Play");
    menu->btns = {play};
    menu->playBtn = play->btn;
    menu->loadingPanel = &e.CreateGameObject("Loading");
  });
  Frames(2);
  play->btn->Press();
  Frames(2);
  EXPECT_FALSE(menu->loading);
  EXPECT_FALSE(menu->loadingPanel->activeSelf());
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

}  // namespace
}  // namespace cubedig
