// The out-of-fuel timing game: target size and sweep speed per won game,
// hits, three hits winning fuel back, a miss or giving up ending the run,
// shooting with the action button, and what a shot shows (a hit pops its
// dot; a miss reddens and shakes the bar for a beat before the run ends).

#include <gtest/gtest.h>

#include "engine/input/InputActions.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/excavator/InputController.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Oil.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

// Plays the timing game on a hand-built panel: a pointer sweeps along a bar and a shot counts when
// it lies on the target. Open takes the route a run takes, through the game manager, while ShootAt
// places the pointer exactly, so hits and misses do not depend on timing.
class NoGasMiniGameTest : public FuelSellWorld {
 protected:
  void SetUp() override {
    FuelSellWorld::SetUp();
    e.CreateGameObject("Input").AddComponent<InputController>();
    Preloader::ShopConfig.UpgradeShop = false;
    oil = &e.CreateGameObject("Oil").AddComponent<Oil>();
    oil->joystick = stick;
    gm->state().currentOilUI = oil;

    panel = &e.CreateGameObject("OutOfOilRv");
    panel->AddComponent<engine::RectTransform>();
    engine::GameObject& t = e.CreateGameObject("Target", &panel->transform());
    engine::GameObject& p = e.CreateGameObject("Pointer", &panel->transform());
    game = &panel->AddComponent<NoGasMiniGame>();
    game->target = t.AddComponent<engine::RectTransform>();
    game->pointer = p.AddComponent<engine::RectTransform>();
    game->targetImage = &t.AddComponent<engine::Image>();
    engine::GameObject& bar = e.CreateGameObject("Track", &panel->transform());
    game->bar = &bar.AddComponent<engine::RectTransform>();
    game->bar->SetAnchoredPosition({0.0f, 10.0f});
    game->barImage = &bar.AddComponent<engine::Image>();
    engine::GameObject& missed = e.CreateGameObject("Missed", &bar.transform());
    missed.AddComponent<engine::RectTransform>();
    game->missedText = &missed.AddComponent<engine::Label>();
    game->missedText->SetText("Missed!");
    missed.SetActive(false);
    // Two separate empty sprites are enough, because the tests only compare which of the two a dot
    // holds.
    normal = std::make_shared<engine::Sprite>();
    complete = std::make_shared<engine::Sprite>();
    game->dotNormal = normal;
    game->dotComplete = complete;
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& dot = e.CreateGameObject("Dot", &panel->transform());
      dot.AddComponent<engine::RectTransform>();
      game->dots.emplace_back(&dot.AddComponent<engine::Image>());
    }
    // The panel is hidden before the first frame, so a later active panel shows that the game
    // manager opened it.
    panel->SetActive(false);
    gm->_outOfOilRv = *panel;
    Frames(1);
  }
  // Puts the pointer on (or off) the target and shoots.
  void ShootAt(float offsetFromCentre) {
    // Placing the pointer and shooting happen in the same call, with no frame between them, so the
    // running sweep cannot move the pointer off the chosen spot.
    game->pointer->SetAnchoredPositionX(game->target->anchoredPosition().x + offsetFromCentre);
    game->Shoot();
  }
  // The run has to be started first: losing the fuel then opens the panel, and a win has a run to
  // go back to.
  void Open() {
    gm->StartGame();
    Frames(1);
    gm->OilLostOilRV();
  }

  Oil* oil = nullptr;
  engine::GameObject* panel = nullptr;
  NoGasMiniGame* game = nullptr;
  std::shared_ptr<engine::Sprite> normal, complete;
};

// Width falls by 30 per won game from 150 and stops at 15; the sweep time falls by 0.1 s from 1 s
// and stops at 0.2 s. Level 9 shows both floors, as the plain formulas would give -120 and 0.1.
TEST_F(NoGasMiniGameTest, TargetShrinksAndSweepQuickensWithEachWonGame) {
  struct Case {
    int lvl;
    float width;
    float sweep;
  } cases[] = {{0, 150.0f, 1.0f}, {1, 120.0f, 0.9f}, {2, 90.0f, 0.8f}, {4, 30.0f, 0.6f}, {9, 15.0f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lvl);
    EXPECT_NEAR(game->TargetWidth(c.lvl), c.width, 1e-4f);
    EXPECT_NEAR(game->SweepSeconds(c.lvl), c.sweep, 1e-5f);
  }
}

// The track runs from -230 to 230 and the target is 90 wide at level 2, so its centre must stay
// within 185 of the middle to keep the whole target on the track. The position is random, hence
// the 50 rounds.
TEST_F(NoGasMiniGameTest, SetupOpensTheWindowAndPlacesTheTargetInside) {
  game->lvl = 2;
  for (int i = 0; i < 50; ++i) {
    game->Setup();
    const float x = game->target->anchoredPosition().x;
    EXPECT_GE(x, -230.0f + 45.0f);
    EXPECT_LE(x, 230.0f - 45.0f);
  }
  EXPECT_TRUE(gm->state().windowActive);
  EXPECT_TRUE(game->isRunning);
  EXPECT_EQ(game->target->sizeDelta(), engine::Vec2(90.0f, 69.0f));
  EXPECT_FLOAT_EQ(game->pointer->anchoredPosition().x, -230.0f);
}

// At level 0 one pass over the 460 units takes 1 s, so the pointer is in the middle after 0.5 s,
// at the right end after 1 s and back at the left after 2 s. The margin of 12 units equals about
// 0.026 s of travel.
TEST_F(NoGasMiniGameTest, PointerSweepsBackAndForth) {
  panel->SetActive(true);
  game->Setup();
  e.RunSeconds(0.5f);
  EXPECT_NEAR(game->pointer->anchoredPosition().x, 0.0f, 12.0f);
  e.RunSeconds(0.5f);
  EXPECT_NEAR(game->pointer->anchoredPosition().x, 230.0f, 12.0f);
  e.RunSeconds(1.0f);
  EXPECT_NEAR(game->pointer->anchoredPosition().x, -230.0f, 12.0f);
}

// The level 0 target is 150 wide, so offsets up to 75 from its centre hit. The third hit raises
// lvl, clears tryNum, closes the panel and resumes both movement and drain.
TEST_F(NoGasMiniGameTest, HitsFillTheDotsAndThreeWinFuelBack) {
  Open();
  ASSERT_TRUE(panel->activeSelf());
  oil->CurrentOilValue = 0.0f;
  ShootAt(10.0f);
  EXPECT_EQ(game->tryNum, 1);
  EXPECT_TRUE(game->isRunning);
  EXPECT_EQ(game->dots[0]->sprite(), complete);
  EXPECT_EQ(game->dots[1]->sprite(), normal);
  ShootAt(-74.0f);  // the edge counts
  EXPECT_EQ(game->tryNum, 2);
  ShootAt(0.0f);
  EXPECT_EQ(game->lvl, 1);
  EXPECT_EQ(game->tryNum, 0);
  EXPECT_FALSE(gm->state().windowActive);
  EXPECT_TRUE(gm->state().canMove);
  EXPECT_FALSE(panel->activeSelf());
  // The refill is 16.5, based on 110, the gauge maximum with the shop at stage 0, even though the
  // shop is switched off in this fixture.
  EXPECT_FLOAT_EQ(oil->CurrentOilValue, 0.15f * 110.0f);
  EXPECT_TRUE(oil->_spendingOil);
}

TEST_F(NoGasMiniGameTest, AHitPopsItsDotAndFlashesTheTarget) {
  Open();
  ShootAt(0.0f);
  // Six frames are 0.1 s, in the middle of the pop. Half a second later scale and colour must be
  // back at rest, or repeated hits would build up.
  Frames(6);
  EXPECT_GT(game->dots[0]->transform().localScale().x, 1.1f) << "the dot just scored pops";
  EXPECT_FLOAT_EQ(game->dots[1]->transform().localScale().x, 1.0f);
  EXPECT_NE(game->targetImage->color(), game->targetColor) << "the target flashes";
  e.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(game->dots[0]->transform().localScale().x, 1.0f);
  EXPECT_EQ(game->targetImage->color(), game->targetColor);
  EXPECT_TRUE(game->isRunning) << "the next shot is on at once";
}

// An offset of 76 is one unit beyond the half width of 75. Shooting stops at once, but the run
// ends and the money is banked only after the beat, so the test checks the state on both sides of
// it.
TEST_F(NoGasMiniGameTest, AMissEndsTheRunAndBanksTheMinimum) {
  Open();
  ShootAt(10.0f);
  ShootAt(76.0f);
  EXPECT_FALSE(game->isRunning);
  // The beat: the bar red and shaking, "Missed!" over it, the run not over.
  Frames(5);
  EXPECT_TRUE(game->missing);
  EXPECT_TRUE(gm->state().windowActive);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_GT(game->barImage->color().r, 0.6f);
  EXPECT_LT(game->barImage->color().g, 0.4f);
  EXPECT_NE(game->bar->anchoredPosition().x, 0.0f);
  EXPECT_TRUE(game->missedText->gameObject().activeSelf());
  EXPECT_EQ(game->missedText->text(), "Missed!");
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0.0f), 0.0f);
  // Giving up also ends the run, so a press during the beat could end it twice and bank the
  // minimum twice. The final 200 shows that it was banked once.
  input->virtualInput().Press(engine::InputAction::Y);
  Frames(2);
  EXPECT_TRUE(game->missing) << "giving up during the beat does nothing more";
  // Seven frames of the beat have already passed, so waiting its full length again goes safely
  // past the end.
  e.RunSeconds(NoGasMiniGame::kMissBeatSeconds);
  EXPECT_FALSE(game->missing);
  EXPECT_FLOAT_EQ(game->bar->anchoredPosition().x, 0.0f) << "the bar is back in place";
  EXPECT_FALSE(gm->state().windowActive);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 200.0f);
  EXPECT_EQ(game->tryNum, 1);  // a new run starts over through NewGame
  gm->StartGame();
  EXPECT_EQ(game->tryNum, 0);
}

TEST_F(NoGasMiniGameTest, ActionShootsAndYGivesUp) {
  Open();
  game->pointer->SetAnchoredPositionX(game->target->anchoredPosition().x);
  // The shot comes from a key press that is handled in a later frame, so the sweep has to be
  // stopped or it would carry the pointer off the target first.
  engine::Tweens::Kill(*game->pointer);
  input->virtualInput().Press(engine::InputAction::Action);
  Frames(2);
  EXPECT_EQ(game->tryNum, 1);
  // Giving up has no beat: two frames later the window is closed and the 200 minimum is banked.
  input->virtualInput().Press(engine::InputAction::Y);
  Frames(2);
  EXPECT_FALSE(game->isRunning);
  EXPECT_FALSE(gm->state().windowActive);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 200.0f);
}

}  // namespace
}  // namespace cubedig::testing
