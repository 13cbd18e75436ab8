// The finish screen as it opens: the earnings count up to the figure it
// banks, and the picture just dug out comes back as the wall showed it (one
// pixel per cube, see-through where there was no cube).

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/flow/FinishScreen.h"
#include "game/foundation/Preloader.h"
#include "game/level/LevelPreset.h"
#include "game/level/MapCreatorEditor.h"
#include "game/ui/CountUpLabel.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// An 800 x 800 picture: a red block in the bottom left quarter of the
// cells, blue elsewhere, and no cube in the top row of cells.
std::shared_ptr<engine::Texture> Picture() {
  auto tex = std::make_shared<engine::Texture>(800, 800, engine::Color::FromBytes(30, 60, 230));
  // Ten pixels make one cell (800 / 80). The red block therefore covers cells 0 to 39 both ways,
  // and clearing y from 790 up empties row 79, which leaves 80 * 79 = 6320 cubes.
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 800; ++x) {
      if (x < 400 && y < 400) tex->SetPixel(x, y, engine::Color::FromBytes(220, 20, 20));
      if (y >= 790) tex->SetPixel(x, y, engine::Color::Clear());
    }
  return tex;
}

// Holds a map with a current level and a finish screen wired by hand. The screen's object starts
// inactive, and each test opens it by calling Setup with the figure to show.
class FinishScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    e.BuildTree([&] {
      generator = &e.CreateGameObject("Map").AddComponent<MapCreatorEditor>();
      engine::GameObject& panel = e.CreateGameObject("FinishScreen");
      panel.AddComponent<engine::RectTransform>();
      finish = &panel.AddComponent<FinishScreen>();
      engine::GameObject& money = e.CreateGameObject("MoneyText", &panel.transform());
      // The label and its count-up sit on the same object. The tests read the text from the first
      // and the target and running figures from the second.
      money.AddComponent<engine::RectTransform>();
      finish->moneyTxt = &money.AddComponent<engine::Label>();
      finish->moneyCount = &money.AddComponent<CountUpLabel>();
      engine::GameObject& pic = e.CreateGameObject("Picture", &panel.transform());
      pic.AddComponent<engine::RectTransform>();
      finish->picture = &pic.AddComponent<engine::Image>();
      panel.SetActive(false);
    });
    e.RunFrames(2, 1.0f / 60.0f);
    // Must be in place before Setup, which takes the picture from the current level. A test that
    // wants another level replaces it first.
    generator->CurrentLevel = MakeLevelPreset("Test", Picture());
  }
  void TearDown() override { e.Shutdown(); }

  testing::TempDataDir data;
  engine::Engine e{7};
  MapCreatorEditor* generator = nullptr;
  FinishScreen* finish = nullptr;
};

TEST_F(FinishScreenTest, TheEarningsCountUpToTheFigureTheScreenBanks) {
  finish->Setup(3, 1250);
  EXPECT_EQ(finish->_moneyValue, 1250) << "the figure is there at once";
  EXPECT_EQ(finish->moneyCount->value(), 1250);
  EXPECT_EQ(finish->moneyTxt->text(), "+0$");
  // Two looks at the count: at 0.4 s it must be strictly between 0 and 1250, so neither stuck nor
  // finished, and at 1.4 s it must have arrived.
  e.RunSeconds(0.4f);
  const int part = finish->moneyCount->shown();
  EXPECT_GT(part, 0);
  EXPECT_LT(part, 1250);
  e.RunSeconds(1.0f);
  EXPECT_EQ(finish->moneyTxt->text(), "+1250$");
}

TEST_F(FinishScreenTest, ThePictureComesBackAsTheWallShowedIt) {
  finish->Setup(3, 10);
  // The texture is reached through the sprite, so a null sprite has to end the test here. The size
  // checks likewise stop it before cells are read from a texture of another size.
  ASSERT_TRUE(finish->picture->sprite());
  const engine::Texture& shown = *finish->picture->sprite()->texture;
  ASSERT_EQ(shown.width(), FinishScreen::kGrid);
  ASSERT_EQ(shown.height(), FinishScreen::kGrid);
  EXPECT_EQ(shown.filter, engine::TextureFilter::Point) << "cubes stay sharp";
  // Nothing is drawn headless: the whole picture shows at once.
  EXPECT_EQ(finish->pictureCubes(), 80 * 79);
  EXPECT_EQ(finish->revealed(), finish->pictureCubes());
  // The cells sit on the edges of the regions, where an offset of one would show: both ends of the
  // red block's diagonal, the first blue column beside it, the last cell holding a cube, and one
  // in the empty row.
  struct Cell {
    int x, y;
    engine::Color c;
  } cells[] = {{0, 0, engine::Color::FromBytes(220, 20, 20)},
               {39, 39, engine::Color::FromBytes(220, 20, 20)},
               {40, 0, engine::Color::FromBytes(30, 60, 230)},
               {79, 78, engine::Color::FromBytes(30, 60, 230)},
               {10, 79, engine::Color::Clear()}};
  for (const Cell& c : cells) {
    SCOPED_TRACE(::testing::Message() << "cell " << c.x << "," << c.y);
    const engine::Color got = shown.GetPixel(c.x, c.y);
    // One step of a byte channel is 1/255, about 0.004, so the tolerance allows for rounding but
    // not for a blend of red and blue.
    EXPECT_NEAR(got.r, c.c.r, 1e-2f);
    EXPECT_NEAR(got.g, c.c.g, 1e-2f);
    EXPECT_NEAR(got.b, c.c.b, 1e-2f);
    EXPECT_NEAR(got.a, c.c.a, 1e-2f);
  }
}

TEST_F(FinishScreenTest, WithoutAPictureThereIsNothingToShow) {
  // Cleared before Setup, which must cope with having no level by hiding the picture and counting
  // no cubes.
  generator->CurrentLevel = nullptr;
  finish->Setup(3, 10);
  EXPECT_FALSE(finish->picture->gameObject().activeSelf());
  EXPECT_EQ(finish->pictureCubes(), 0);
}

// RevealedAfter works from the elapsed seconds and the cube count alone, so no engine is needed.
// Time is clamped at both ends: -1 s gives 0 cubes, and 10 s gives 6000, not more.
TEST(FinishScreenReveal, CubesComeBackOverTheRevealAndAllOfThemAtItsEnd) {
  const int cubes = 6000;
  EXPECT_EQ(FinishScreen::RevealedAfter(0.0f, cubes), 0);
  EXPECT_EQ(FinishScreen::RevealedAfter(-1.0f, cubes), 0);
  EXPECT_EQ(FinishScreen::RevealedAfter(FinishScreen::kRevealSeconds, cubes), cubes);
  EXPECT_EQ(FinishScreen::RevealedAfter(10.0f, cubes), cubes);
  EXPECT_EQ(FinishScreen::RevealedAfter(FinishScreen::kRevealSeconds / 2.0f, cubes), cubes / 2);
  EXPECT_EQ(FinishScreen::RevealedAfter(1.0f, 0), 0);
  int last = 0;
  // The count may stay level between steps but must not drop, or cubes already shown would vanish
  // again. The exact end is checked above, as adding 0.05 repeatedly need not land on it.
  for (float t = 0.0f; t <= FinishScreen::kRevealSeconds; t += 0.05f) {
    const int n = FinishScreen::RevealedAfter(t, cubes);
    EXPECT_GE(n, last) << t;
    last = n;
  }
}

}  // namespace
}  // namespace cubedig
