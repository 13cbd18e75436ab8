#include "UiFixture.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiRasterizer.h"
#include "engine/ui/UiTestScreen.h"

namespace uitest {
namespace {

using TestScreenTest = UiFixture;

TEST_F(TestScreenTest, BuildsDrawsInFewBatchesAndShowsTheFillBar) {
  engine.RegisterScene(kUiTestSceneName, [](Scene& s) { BuildUiTestScreen(s); });
  engine.LoadSceneImmediate(kUiTestSceneName);
  engine.RunFrames(2, 1.0f / 60.0f);
  GameObject* fill = engine.Find("Fill");
  ASSERT_NE(fill, nullptr);
  const UiDrawList* list = ui.BuildDrawList(1920, 1080);
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->vertices.size(), 400u);
  EXPECT_LE(list->commands.size(), 8u);
  EXPECT_GT(ui.atlas().glyphCount(), 50u);

  UiImage img(1920, 1080, Color::Black());
  RasterizeDrawList(*list, img);
  // The bar's inside spans x 1084..1876 at y 64..112; 0.3 of it is green.
  auto green = [](Color c) { return c.g > 0.7f && c.r < 0.5f; };
  EXPECT_TRUE(green(img.At(1084 + 100, 88)));
  EXPECT_TRUE(green(img.At(1084 + 225, 88)));
  EXPECT_FALSE(green(img.At(1084 + 250, 88)));
  EXPECT_FALSE(green(img.At(1084 + 600, 88)));

  // The same screen at the smallest supported size still lays out.
  list = ui.BuildDrawList(1280, 720);
  EXPECT_GT(list->vertices.size(), 400u);
}

}  // namespace
}  // namespace uitest
