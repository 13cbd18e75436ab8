/*
 * Checks when the interface shrinks to 0.9 and when it stays at full size. The first test feeds
 * names and sizes straight to the static rule; the fixture test runs the component beside a
 * ResolutionManager and reads the scale from its transform as the screen and the saved name
 * change.
 */
#include "game/shell/ResolutionUiWindowScaleChanger.h"

#include <gtest/gtest.h>

#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/ResolutionManager.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

TEST(ResolutionUiWindowScaleRule, NarrowDisplaysShrinkTheInterface) {
  // Either a narrow name or a narrow screen is enough for 0.9: 1280x800 shrinks even on a
  // 1920x1080 screen, and 1920x1080 shrinks on 2560x1600, whose ratio is 1.6. A ratio of
  // 1930/1200, about 1.61, still counts as narrow, while 1366/768, about 1.78, does not. A size of
  // 0x0 leaves the name to decide.
  const struct {
    const char* name;
    int w, h;
    float scale;
  } cases[] = {
      {"1920x1080", 2560, 1600, 0.9f}, {"1920x1080", 1920, 1080, 1.0f}, {"1920x1080", 1024, 768, 0.9f},
      {"1280x800", 1920, 1080, 0.9f},  {"1680x1050", 1920, 1080, 0.9f}, {"1366x768", 1366, 768, 1.0f},
      {"1920x1080", 3440, 1440, 1.0f}, {"1920x1080", 1930, 1200, 0.9f}, {"1920x1080", 0, 0, 1.0f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(ResolutionUiWindowScaleChanger::ScaleFor(c.name, c.w, c.h), c.scale)
        << c.name << " on " << c.w << "x" << c.h;
  EXPECT_FLOAT_EQ(ResolutionUiWindowScaleChanger::ScaleForName("1280x800"), 0.9f);
  EXPECT_FLOAT_EQ(ResolutionUiWindowScaleChanger::ScaleForName("1920x1080"), 1.0f);
}

class ResolutionUiWindowScaleChangerTest : public testing::MenuFixture {
 protected:
  ResolutionUiWindowScaleChangerTest() {
    Load("GamePlay", [this](engine::Engine& e) {
      e.CreateGameObject("ResolutionManager").AddComponent<ResolutionManager>();
      scaler = &e.CreateGameObject("Scaled").AddComponent<ResolutionUiWindowScaleChanger>();
    });
  }
  float Scale() const { return scaler->transform().localScale().x; }
  ResolutionUiWindowScaleChanger* scaler = nullptr;
};

TEST_F(ResolutionUiWindowScaleChangerTest, FollowsTheRealScreenAfterStartAndAfterEveryChange) {
  engine.screen().ReportSize(2560, 1600, true);
  engine.RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(Scale(), 0.9f) << "16:10 whatever the saved name";

  PlatformPrefs::SetString("RESOLTION_KEY", "1920x1080");
  ResolutionManager::Instance()->SetResolution({1920, 1080}, false);
  Frames(4);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);

  // The name has to be saved before SetResolution, because the next check runs without a frame in
  // between and expects the scale to follow that name already.
  PlatformPrefs::SetString("RESOLTION_KEY", "1280x800");
  ResolutionManager::Instance()->SetResolution({1280, 800}, false);
  EXPECT_FLOAT_EQ(Scale(), 0.9f) << "the saved name decides until the screen answers";
  Frames(4);
  EXPECT_FLOAT_EQ(Scale(), 0.9f);
}

}  // namespace
}  // namespace cubedig
