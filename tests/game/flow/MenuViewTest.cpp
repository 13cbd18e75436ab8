/*
 * Checks how the menu, the onboarding counter and the scenery react to the game manager's events.
 * Each test first sets any feature switch it needs, then calls Build, which loads a scene with the
 * manager and its listeners and runs two frames. The tests then show the menu or fire the
 * manager's start and end events by hand, and read the listeners' state.
 */
#include "game/flow/MenuView.h"

#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/economy/OnboardingManager.h"
#include "game/flow/ZoningManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

// The parts of the menu that answer the game manager.
class GameManagerListenersTest : public testing::MenuFixture {
 protected:
  // The reset sits here and not in Build, so a switch that a test sets between the two survives
  // until the scene loads.
  GameManagerListenersTest() { Preloader::ResetFeatureConfiguration(); }
  ~GameManagerListenersTest() override { Preloader::ResetFeatureConfiguration(); }
  void Build() {
    Load("GamePlay", [this](engine::Engine& e) {
      gm = &e.CreateGameObject("GameManager").AddComponent<GameManager>();
      engine::GameObject& menuGo = e.CreateGameObject("Menu");
      // Made inactive before the view is added, so the menu first appears when a test activates
      // it.
      menuGo.SetActive(false);
      view = &menuGo.AddComponent<MenuView>();
      view->BoostRV = &e.CreateGameObject("BoostRV", &menuGo.transform());
      onboarding = &e.CreateGameObject("Onboarding").AddComponent<OnboardingManager>();
      zoning = &e.CreateGameObject("Zoning").AddComponent<ZoningManager>();
      ZoningCycleConfig cycle;
      // Two days with differently named parts let a test tell from the sky's name which day is
      // showing.
      for (const char* day : {"0", "1"})
        cycle.DayConfigs.push_back(
            {{std::string("Sky") + day, [](engine::GameObject&) {}}, {std::string("Ground") + day, [](engine::GameObject&) {}}});
      zoning->Configs = {cycle};
    });
    Frames(2);
  }
  GameManager* gm = nullptr;
  MenuView* view = nullptr;
  OnboardingManager* onboarding = nullptr;
  ZoningManager* zoning = nullptr;
};

TEST_F(GameManagerListenersTest, BoostedStartShowsAfterHalfASecondOnlyWhenOffered) {
  Build();
  view->gameObject().SetActive(true);
  engine.RunSeconds(1.0f);
  EXPECT_FALSE(view->BoostRV->activeSelf()) << "not offered by default";

  view->gameObject().SetActive(false);
  Preloader::ABTestConfig.RVStartBoost = true;
  // Shown by hand first, so finding it hidden right after the menu appears proves that the menu
  // hid it.
  view->BoostRV->SetActive(true);
  view->gameObject().SetActive(true);
  EXPECT_FALSE(view->BoostRV->activeSelf()) << "hidden when the menu appears";
  // The checks at 0.4 s and 0.6 s bracket the half second.
  engine.RunSeconds(0.4f);
  EXPECT_FALSE(view->BoostRV->activeSelf());
  engine.RunSeconds(0.2f);
  EXPECT_TRUE(view->BoostRV->activeSelf());
}

TEST_F(GameManagerListenersTest, BoostedStartStartsABoostedRun) {
  Build();
  int starts = 0;
  gm->events().OnGameStart.Subscribe([&] { ++starts; });
  view->OnClick_BoostGame();
  EXPECT_TRUE(gm->state().BoostLevel);
  EXPECT_EQ(starts, 1);
}

TEST_F(GameManagerListenersTest, RunStartsCountForOnboardingAndRunEndsForTheScenery) {
  Preloader::EnvironmentConfig.IsEnabled = true;
  Build();
  // Fired directly, so two starts are counted without a run being played.
  gm->events().OnGameStart.Invoke();
  gm->events().OnGameStart.Invoke();
  EXPECT_EQ(onboarding->GetNumberGamePlayed(), 2);
  EXPECT_EQ(PlatformPrefs::GetInt("onboarding_game_count", 0), 2);
  for (int i = 0; i < 4; ++i) gm->events().OnGameEnd.Invoke();
  Frames(1);
  EXPECT_EQ(zoning->RoundIndex(), 4);
  ASSERT_TRUE(zoning->_currentSky);
  EXPECT_EQ(zoning->_currentSky->gameObject().name(), "Sky1");
}

}  // namespace
}  // namespace cubedig
