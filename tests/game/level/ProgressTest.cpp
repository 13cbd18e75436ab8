// The progress counter: the shared count, the 0.94 finish, the opponent's
// bar and the frame-step caps.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/foundation/PlatformPrefs.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

// Takes cubes away one at a time through KillBlock and KillBlockOpponent and checks the remaining
// count, the two bars and the moment the run finishes. SetUp runs a frame with the game manager in
// place before a test sets its own count. SetMaxCount has to come before the kills, since it sets
// both the count and the share of the bar each cube is worth. Both sides lower the same count, but
// only the player's cubes move the player's bar.
class ProgressTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    AddGameManager();
    e.RunFrames(1, 0.02f);
  }
  bool Finished() const { return gm->finised; }
};

TEST_F(ProgressTest, HundredCubesFinishAtTheEightyFifth) {
  progress->SetMaxCount(100);
  // Ten cubes are left out of the count, so each kill is worth 1/90 of the bar.
  EXPECT_EQ(progress->currentCount, 90);
  EXPECT_FLOAT_EQ(progress->step, 1.0f / 90.0f);
  // 84 / 90 is 0.933, just short of 0.94, and 85 / 90 is 0.944, so the next kill is the one that
  // finishes.
  for (int i = 1; i <= 84; ++i) {
    progress->KillBlock();
    ASSERT_FALSE(Finished()) << "after " << i;
  }
  EXPECT_EQ(progress->Pr(), 93);
  progress->KillBlock();
  EXPECT_TRUE(Finished());
  EXPECT_GE(progress->FillAmount(), 0.94f);
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 1);
  progress->KillBlock();  // a second finish in the same run changes nothing
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 1);
}

struct SmallLevel {
  int cubes;
  bool finishesAtFirst;
};
class SmallLevels : public ProgressTest, public ::testing::WithParamInterface<SmallLevel> {};

// Taking ten away from 11 leaves a count of 1, so the first cube fills the bar; 12 leaves 2, and
// one cube reaches only 0.5. With ten or fewer nothing would be left to divide by, so the step
// must still come out finite and the first kill must finish.
TEST_P(SmallLevels, FinishAtTheFirstCubeWhenTenOrFewerRemain) {
  progress->SetMaxCount(GetParam().cubes);
  EXPECT_TRUE(std::isfinite(progress->step));
  progress->KillBlock();
  EXPECT_EQ(Finished(), GetParam().finishesAtFirst);
}
INSTANTIATE_TEST_SUITE_P(Counts, SmallLevels,
                         ::testing::Values(SmallLevel{0, true}, SmallLevel{1, true}, SmallLevel{10, true},
                                           SmallLevel{11, true}, SmallLevel{12, false}, SmallLevel{200, false}));

TEST_F(ProgressTest, OpponentSharesTheCountButNotTheBar) {
  engine::GameObject& ui = e.CreateGameObject("Bars");
  auto& slider = ui.AddComponent<engine::Slider>();
  auto& label = ui.AddComponent<engine::Label>();
  progress->_slider = &slider;
  progress->_textProgress = &label;
  progress->SetMaxCount(100);
  for (int i = 0; i < 3; ++i) progress->KillBlockOpponent();
  EXPECT_EQ(progress->currentCount, 87);
  EXPECT_FLOAT_EQ(progress->FillAmount(), 0.0f);
  EXPECT_NEAR(slider.value(), 3.0f / 90.0f, 1e-6f);
  EXPECT_EQ(label.text(), "4%");  // 3.33 rounded up
  // The opponent takes all but one; whichever side takes the last cube
  // finishes the picture, the opponent's too.
  while (progress->currentCount > 1) progress->KillBlockOpponent();
  EXPECT_FALSE(Finished());
  progress->KillBlockOpponent();
  // The final kill finishes the run but leaves the count at 1, so it never reaches zero.
  EXPECT_EQ(progress->currentCount, 1);
  EXPECT_TRUE(Finished());
}

TEST_F(ProgressTest, BarImageIsTheBar) {
  engine::GameObject& ui = e.CreateGameObject("Bar");
  auto& image = ui.AddComponent<engine::Image>();
  image.SetFillAmount(0.0f);
  progress->fill = &image;
  progress->SetMaxCount(20);
  progress->KillBlock();
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.1f);
  EXPECT_EQ(progress->Pr(), 10);
  // Two kills alone would give 0.2. The finish follows because the next step is added to what the
  // image holds, so with an image attached there is no separate total.
  image.SetFillAmount(0.95f);  // someone else moved the bar
  progress->KillBlock();
  EXPECT_TRUE(Finished());
}

TEST_F(ProgressTest, FrameStepCapsWithTheOptimisedConfiguration) {
  progress->SetMaxCount(110);  // step 0.01
  // 33 steps of 0.01 stay below a third and the 34th goes above it, which lowers the frame step
  // cap to 0.04.
  for (int i = 0; i < 33; ++i) progress->KillBlock();
  EXPECT_FALSE(progress->_moreThanThird);
  progress->KillBlock();
  EXPECT_TRUE(progress->_moreThanThird);
  EXPECT_FLOAT_EQ(e.time().MaximumDeltaTime(), 0.04f);
  progress->ResetCount();
  EXPECT_FALSE(progress->_moreThanThird);
  EXPECT_EQ(progress->currentCount, 100);
  EXPECT_FLOAT_EQ(progress->FillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(e.time().MaximumDeltaTime(), 0.06f);

  Preloader::OptimizationConfig.IsEnabled = false;
  // A value that the optimised configuration does not use, so a cap set by mistake would show. The
  // 40 kills reach 0.4, past a third, and still must not change it.
  e.time().SetMaximumDeltaTime(0.25f);
  for (int i = 0; i < 40; ++i) progress->KillBlock();
  EXPECT_FALSE(progress->_moreThanThird);
  EXPECT_FLOAT_EQ(e.time().MaximumDeltaTime(), 0.25f);
}

TEST_F(ProgressTest, LevelLabelShowsTheNextLevelNumber) {
  engine::GameObject& ui = e.CreateGameObject("Level label");
  auto& label = ui.AddComponent<engine::Label>();
  progress->_level = &label;
  progress->SetLevelText(12);
  EXPECT_NE(label.text().find("12"), std::string::npos) << label.text();
  EXPECT_EQ(label.text(), Progress::LevelLabel(12));
  // The number must replace the placeholder in the label's text, not just appear beside it.
  EXPECT_EQ(label.text().find("{0}"), std::string::npos);
}

}  // namespace
}  // namespace cubedig::testing
