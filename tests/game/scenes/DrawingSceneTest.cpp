// The drawing mode's required wiring in the assembled scenes: a part that
// is missing here would leave the player on a screen they cannot use or
// leave (a canvas that never paints, a palette row without swatches, no way
// back), or a drawing that is never dug.

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/drawing/BrushPreview.h"
#include "game/drawing/BrushSizeController.h"
#include "game/drawing/DrawingCanvas.h"
#include "game/drawing/DrawingExit.h"
#include "game/drawing/DrawingPalettes.h"
#include "game/drawing/DrawingTutorial.h"
#include "game/drawing/DrawnLevelLoader.h"
#include "game/drawing/EditDrawingButton.h"
#include "game/drawing/EraserButton.h"
#include "game/drawing/PaletteSelectButton.h"
#include "game/drawing/PanZoom.h"
#include "game/drawing/PicturePicker.h"
#include "game/drawing/PreSetColorController.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/level/MapCreatorEditor.h"
#include "game/run/AfterLevel.h"
#include "game/scenes/DrawingScene.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// Checks that the assembled drawing and gameplay scenes hold linked, usable parts, with no input
// played. Each test gets its own engine: SetUp turns the drawing switch on, loads the content,
// adds the systems, renderer and interface bridge, and registers both scenes. The test then loads
// one scene, steps two frames and looks parts up by type through Get or by object name. The
// feature switches are static, so they are reset before and after each test.
class DrawingSceneTest : public ::testing::Test {
 protected:
  // A content load that fails ends SetUp at its ASSERT; GoogleTest then skips the test body but
  // still runs TearDown, so Shutdown can meet an engine that has no systems yet.
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    Preloader::DrawYourOwnLevel.IsEnabled = true;
    engine::Log::SetQuiet(true);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    renderer = engine::Renderer::Install(e, engine::RendererOptions{});
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    RegisterGamePlayScene(e, content);
    RegisterDrawingScene(e);
  }
  // The engine goes down before the switches are reset, so whatever runs during Shutdown still
  // sees the configuration the scene was built with.
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }
  // Gives null when the scene has no T, so callers assert on the result before they read its
  // fields.
  template <class T>
  T* Get() { return e.FindObjectOfType<T>(true); }

  // Declared first, so it is constructed before the content and the engine and destroyed after
  // both.
  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{3};
  engine::Renderer* renderer = nullptr;
};

TEST_F(DrawingSceneTest, TheDrawingScreenHasEveryPartItNeeds) {
  e.LoadSceneImmediate(SceneNames::Drawing);
  e.RunFrames(2, 1.0f / 60.0f);
  DrawingCanvas* c = Get<DrawingCanvas>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->camera && c->quad && c->cursor) << "the canvas sees through the camera onto its quad";
  EXPECT_GE(c->canvas().width(), 800);
  EXPECT_GE(c->canvas().height(), 800);
  PreSetColorController* row = Get<PreSetColorController>();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->defaultPalette && row->colorButtonPrefab.build);
  // The expected number comes from the palette itself, so adding a colour there needs no edit
  // here.
  EXPECT_EQ(row->m_ColorButtons.size(), DrawingPalettes::Default()->colors.size());
  // With no buttons in the scene this loop would pass without checking anything; the count against
  // OnSale after it rules that out.
  for (PaletteSelectButton* p : e.FindObjectsOfType<PaletteSelectButton>(true))
    EXPECT_TRUE(p->palette && p->PurchaseBtn && p->RVIcon && p->colorController) << p->PaletteID;
  EXPECT_EQ(e.FindObjectsOfType<PaletteSelectButton>(true).size(), DrawingPalettes::OnSale().size());
  auto* size = Get<BrushSizeController>();
  ASSERT_NE(size, nullptr);
  EXPECT_TRUE(size->canvas && size->m_FillBar);
  ASSERT_NE(Get<BrushPreview>(), nullptr);
  EXPECT_TRUE(Get<BrushPreview>()->m_BrushPreview);
  ASSERT_NE(Get<EraserButton>(), nullptr);
  EXPECT_TRUE(Get<EraserButton>()->canvas);
  ASSERT_NE(Get<PanZoom>(), nullptr);
  EXPECT_TRUE(Get<PanZoom>()->camera);
  auto* ready = Get<DrawingReadyButton>();
  ASSERT_NE(ready, nullptr);
  EXPECT_TRUE(ready->button && ready->canvas && ready->emptyHint);
  ASSERT_NE(Get<DrawingNoThanksButton>(), nullptr);
  EXPECT_TRUE(Get<DrawingNoThanksButton>()->button);
  auto* tutorial = Get<DrawingTutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->animator && tutorial->m_SkipText && tutorial->m_BackgroundImage && tutorial->canvas);
  for (const char* name : {"DrawingReadyButton", "DrawingNoThanksButton", "EraserButton", "PalettePopupToggle",
                           "DefaultPalette"}) {
    engine::GameObject* go = e.Find(name);
    // ASSERT returns from the whole test, so the first missing name hides the state of the names
    // after it.
    ASSERT_NE(go, nullptr) << name;
    auto* b = go->GetComponentInChildren<engine::Button>();
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->IsInteractable()) << name;
  }
}

TEST_F(DrawingSceneTest, TheGamePlaySceneCarriesTheDrawingPart) {
  // Saved before the load, so anything the scene reads at startup already sees level 1.
  PlatformPrefs::SetInt("Level", 1);
  e.LoadSceneImmediate(SceneNames::GamePlay);
  e.RunFrames(2, 1.0f / 60.0f);
  auto* loader = Get<DrawnLevelLoader>();
  ASSERT_NE(loader, nullptr);
  // Compares pointers: a loader tied to some other generator fails even if that one is set up
  // alike.
  EXPECT_EQ(loader->generator.Get(), Get<MapCreatorEditor>()) << "the loader hands the drawing to the generator";
  ASSERT_NE(Get<EditDrawingButton>(), nullptr);
  EXPECT_TRUE(Get<EditDrawingButton>()->EditLevelBtn);
  auto* picker = Get<PicturePicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->openButton && picker->popup && picker->message && !picker->entries.empty());
  EXPECT_EQ(picker->entries.size(), picker->entryLabels.size());
  EXPECT_EQ(AfterLevel::Of(e.activeScene()).RunFirst(), SceneNames::Drawing);
}

}  // namespace
}  // namespace cubedig
