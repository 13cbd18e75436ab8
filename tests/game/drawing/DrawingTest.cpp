// The drawing screen as a player meets it: the brush, the colours and the
// palettes for sale, the first visit's hint, the camera, the controller,
// and leaving with "Ready" (the drawing becomes the next wall, cube for
// cube) or "No thanks". Driven through the real scenes with virtual input.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/drawing/BrushPreview.h"
#include "game/drawing/BrushSizeController.h"
#include "game/drawing/ColorButton.h"
#include "game/drawing/DrawingCanvas.h"
#include "game/drawing/DrawingExit.h"
#include "game/drawing/DrawingPalettes.h"
#include "game/drawing/DrawingTutorial.h"
#include "game/drawing/DrawnLevel.h"
#include "game/drawing/EditDrawingButton.h"
#include "game/drawing/PaletteSelectButton.h"
#include "game/drawing/PicturePicker.h"
#include "engine/ui/Label.h"
#include "game/drawing/PanZoom.h"
#include "game/drawing/PreSetColorController.h"
#include "game/drawing/SaveKeys.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/inventory/Balances.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/SaveKeys.h"
#include "game/run/AfterLevel.h"
#include "game/run/RunEvents.h"
#include "game/scenes/DrawingScene.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// One frame of virtual time. Tests turn seconds into frames by dividing by it, so half a second is
// 30 frames, and nothing here depends on the real clock.
constexpr float kDt = 1.0f / 60.0f;

// googletest builds a new fixture for each test, so the engine and the data folder never carry
// over. The feature switches and the drawing kept by DrawnLevel are reached through statics and
// outlive the fixture, which is why both SetUp and TearDown reset them.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes first, then the switches these tests need; the other way round the reset would
    // undo them.
    Preloader::ResetFeatureConfiguration();
    Preloader::DrawYourOwnLevel.IsEnabled = true;
    Preloader::BetterWinScreen.IsEnabled = true;
    engine::Log::SetQuiet(true);
    DrawnLevel::ForgetKept();
    std::string error;
    // A fatal failure here skips the test body, but TearDown still runs, so the shutdown must cope
    // with an engine that has no systems yet.
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    input = &e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    // The bridge on the next line takes this renderer, so it has to be installed before it. Both
    // scenes are registered after all the systems, and none is loaded until a test asks for it.
    renderer = engine::Renderer::Install(e, engine::RendererOptions{});
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    RegisterGamePlayScene(e, content);
    RegisterDrawingScene(e);
    PlatformPrefs::SetInt("FIRST_RUN_KEY", 1);
  }
  void TearDown() override {
    // Shut down explicitly while the statics still hold the test's settings; they are cleared only
    // after the engine has stopped.
    e.Shutdown();
    DrawnLevel::ForgetKept();
    Preloader::ResetFeatureConfiguration();
  }

  // Loads the drawing scene afresh, so calling it again within a test is a new visit, and pointers
  // into the earlier scene must be fetched again. Passing false does not clear the stored mark of
  // the hint: it leaves the mark as it is, and a test that wants a first visit sets it to 0
  // itself.
  void Open(bool tutorialSeen = true) {
    if (tutorialSeen) PlatformPrefs::SetInt(DrawingKeys::TutorialShown, 1);
    e.LoadSceneImmediate(SceneNames::Drawing);
    Frames(2);
  }
  void Frames(int n) { e.RunFrames(n, kDt); }
  engine::VirtualInput& pad() { return input->virtualInput(); }
  // The true asks for inactive objects too. Several tests look up things that are hidden at that
  // moment, such as the offers in a closed popup, and would find nothing without it.
  template <class T>
  T* Get() { return e.FindObjectOfType<T>(true); }
  // Looked up anew at each call, so it stays right after a scene change. It dereferences the
  // result at once and may be used only while the drawing scene is loaded.
  DrawingCanvas& canvas() { return *Get<DrawingCanvas>(); }
  // The offers sit in the popup, hidden until it opens.
  PaletteSelectButton* Palette(int id) {
    // Matched by PaletteID, so the tests do not depend on the order in which the search returns
    // the offers.
    for (PaletteSelectButton* p : e.FindObjectsOfType<PaletteSelectButton>(true))
      if (p->PaletteID == id) return p;
    // ADD_FAILURE and not FAIL, because FAIL returns without a value and does not compile in a
    // function that has to return one.
    ADD_FAILURE() << "no palette " << id;
    return nullptr;
  }
  // Takes the Button on the named object itself or, failing that, one among its children, since
  // some named objects only wrap their button.
  engine::Button& ButtonOf(const char* name) {
    engine::GameObject* go = e.Find(name);
    EXPECT_NE(go, nullptr) << name;
    auto* b = go->GetComponent<engine::Button>();
    if (!b) b = go->GetComponentInChildren<engine::Button>();
    EXPECT_NE(b, nullptr) << name;
    return *b;
  }
  // Presses the button directly, without pointer or cursor, then runs a frame for what the press
  // set off. Tests that need several presses within one frame call ButtonOf(name).Press()
  // themselves.
  void Press(const char* name) {
    ButtonOf(name).Press();
    Frames(1);
  }
  // A pointer stroke through screen points (top-left pixels), a sample a frame.
  void Stroke(std::initializer_list<engine::Vec2> points, int button = 0) {
    // The button stays down from the first point to the last, with one frame for each point, so
    // two points are two samples and a single point is a dot. Button 0 is the left one that
    // paints, 1 the right one that pans.
    for (const engine::Vec2& p : points) {
      pad().PressPointer(p, button);
      Frames(1);
    }
    pad().ReleasePointer(button);
    Frames(2);
  }
  // The screen point (top-left) over canvas pixel p.
  engine::Vec2 ScreenOf(engine::Vec2 p) {
    // The quad spans -0.5 to 0.5 in its own space. On a canvas of 800 pixels, pixel 200 is at 200
    // / 800 - 0.5 = -0.25. Nothing is clamped, so a point beyond the canvas, such as x = 1400,
    // gives a screen point beside it. The result holds only until the camera moves or zooms.
    DrawingCanvas& c = canvas();
    const engine::Vec3 local(p.x / DrawingCanvas::kSize - 0.5f, p.y / DrawingCanvas::kSize - 0.5f, 0.0f);
    const engine::Vec3 world = c.quad->TransformPoint(local);
    const engine::Vec3 s = c.camera->WorldToScreenPoint(world);
    // WorldToScreenPoint counts y from the bottom and the pointer from the top, hence the flip.
    return {s.x, static_cast<float>(e.screen().height()) - s.y};
  }

  // Declared first and therefore destroyed last: the folder has to outlive the engine, which is
  // declared below it.
  testing::TempDataDir data;
  // Shared with the gameplay scene's registration; SetUp fills it before handing it over.
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{7};
  // Points at the system that the engine holds; valid from SetUp until the engine is gone.
  engine::InputSystem* input = nullptr;
  engine::Renderer* renderer = nullptr;
};

TEST_F(DrawingTest, TheSliderSetsAPenOfFiveToTwentyFivePixels) {
  Open();
  auto* slider = e.Find("BrushSizeSlider")->GetComponent<engine::Slider>();
  auto* preview = Get<BrushPreview>();
  ASSERT_TRUE(slider && preview);
  // The preview's scale before the slider has been moved. It is a value of its own, not the one
  // the formula gives for either end of the slider.
  EXPECT_FLOAT_EQ(preview->m_BrushPreview->transform().localScale().x, 0.5f);
  // The last two cases tell cutting from rounding: 0.26 gives 10.2 and so 10, 0.99 gives 24.8 and
  // so 24, where rounding would give 25.
  const std::pair<float, int> cases[] = {{0.0f, 5}, {0.5f, 15}, {1.0f, 25}, {0.26f, 10}, {0.99f, 24}};
  for (const auto& [x, px] : cases) {
    // No frame runs between this and the checks, so the change has to reach the pen and the
    // preview within the call itself.
    slider->SetValue(x);
    EXPECT_EQ(canvas().canvas().penWidth(), px) << x;
    EXPECT_FLOAT_EQ(preview->m_BrushPreview->transform().localScale().x, 0.23f + 0.77f * x) << x;
  }
  // Values the slider should not send: not-a-number falls back to the thinnest pen, since no
  // comparison with it would hold, and anything above 1 counts as 1.
  EXPECT_EQ(BrushSizeController::PenWidthFor(std::numeric_limits<float>::quiet_NaN()), 5);
  EXPECT_EQ(BrushSizeController::PenWidthFor(7.0f), 25);
}

TEST_F(DrawingTest, AColourPaintsThePenThePreviewAndTheBarAndStaysWithItsScene) {
  Open();
  // The row and its buttons belong to the drawing scene, so neither may be touched after the scene
  // change further down.
  PreSetColorController* row = Get<PreSetColorController>();
  ColorButton& blue = *row->m_ColorButtons[4];
  blue.m_Button->Press();
  Frames(1);
  // The button's place in the row is the colour's index in the palette, here 4 for both.
  const engine::Color c = DrawingPalettes::Default()->colors[4];
  // The pen takes the colour with its alpha forced to 1, while the preview and the bar below show
  // the palette's colour unchanged.
  EXPECT_EQ(canvas().canvas().penColor(), engine::Color(c.r, c.g, c.b, 1.0f));
  EXPECT_EQ(Get<BrushPreview>()->m_BrushPreview->color(), c);
  EXPECT_EQ(Get<BrushSizeController>()->m_FillBar->color(), c);

  // Leaving the screen ends every subscription to the shared events: a
  // colour announced afterwards reaches nobody (and touches nothing freed).
  e.LoadSceneImmediate(SceneNames::GamePlay);
  Frames(2);
  ColorButton::OnColorButtonClicked.Invoke(engine::Color(0, 1, 0, 1));
  BrushSizeController::OnValueChangedEvent.Invoke(0.5f);
  // The events are static and live on between scenes. A count of zero proves that every listener
  // has left, which the silent Invoke calls above could not show by themselves.
  EXPECT_EQ(ColorButton::OnColorButtonClicked.Count(), 0u);
  EXPECT_EQ(BrushSizeController::OnValueChangedEvent.Count(), 0u);
}

TEST_F(DrawingTest, PalettesAreBoughtOnceAndTheRestTurnToTheVideoOfferWhenMoneyRunsShort) {
  // The two arrays are indexed by palette id minus one.
  struct Case {
    const char* name;
    float money;
    bool firstBoughtBefore;
    bool buyShown[3];
    bool badgeShown[3];
  };
  // All three offers turn over between 999 and 1000, so having exactly the price is enough to buy.
  // An owned palette shows neither the buy button nor the badge, even with no money, as the last
  // case shows for the first palette.
  const Case cases[] = {
      {"rich", 5000, false, {true, true, true}, {false, false, false}},
      {"exactly one", 1000, false, {true, true, true}, {false, false, false}},
      {"poor", 999, false, {false, false, false}, {true, true, true}},
      {"first owned", 0, true, {false, false, false}, {false, true, true}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The stored unlocks outlast a reload of the scene, so what one case sets has to be wiped
    // before the next.
    for (int id = 1; id <= 3; ++id) PlatformPrefs::SetInt(DrawingKeys::PaletteUnlock(id), 0);
    if (k.firstBoughtBefore) PlatformPrefs::SetInt(DrawingKeys::PaletteUnlock(1), 1);
    PlatformPrefs::SetFloat("Money", k.money);
    // The reload also closes the popup again. Without it, the toggle press below would shut the
    // popup in every second case.
    Open();
    // The offers set themselves up when the popup first shows them.
    Press("PalettePopupToggle");
    for (int i = 0; i < 3; ++i) {
      PaletteSelectButton* p = Palette(i + 1);
      EXPECT_EQ(p->PurchaseBtn->gameObject().activeSelf(), k.buyShown[i]) << i;
      EXPECT_EQ(p->RVIcon->activeSelf(), k.badgeShown[i]) << i;
    }
  }
}

TEST_F(DrawingTest, BuyingWithExactlyThePriceLeavesNothingAndShowsThePaletteAtTheNextTap) {
  PlatformPrefs::SetFloat("Money", 1000.0f);
  Open();
  Press("PalettePopupToggle");
  auto palette = [this](int id) { return Palette(id); };
  palette(2)->PurchaseBtn->Press();
  Frames(1);
  // Comparing floats exactly is fine here, as 1000 - 1000 is exactly 0.
  EXPECT_EQ(Balances::Money(), 0.0f);
  EXPECT_EQ(PlatformPrefs::GetInt("PaletteUnlock_2"), 1);
  EXPECT_FALSE(palette(2)->PurchaseBtn->gameObject().activeSelf());
  // The others cost more than is left now.
  for (int id : {1, 3}) {
    // The offers still unsold have to notice the purchase of another one by themselves: the popup
    // is not reopened in between.
    EXPECT_TRUE(palette(id)->isRV) << id;
    EXPECT_TRUE(palette(id)->RVIcon->activeSelf()) << id;
  }
  PreSetColorController* row = Get<PreSetColorController>();
  EXPECT_EQ(row->currentPalette, DrawingPalettes::Default()->colors) << "buying does not switch the colours yet";
  // The offer carries two buttons: PurchaseBtn buys, and the one on the offer itself, pressed
  // here, shows the palette.
  palette(2)->GetComponent<engine::Button>()->Press();
  Frames(1);
  // OnSale is counted from 0 and the ids from 1, so id 2 is entry 1.
  EXPECT_EQ(row->currentPalette, DrawingPalettes::OnSale()[1].palette->colors);
  // The row must have exactly one button for each colour of the new palette, none left over from
  // the old one and none missing.
  EXPECT_EQ(row->m_ColorButtons.size(), row->currentPalette.size());
  // A palette on the video offer shows at a tap, as the game's offers grant at once.
  palette(3)->GetComponent<engine::Button>()->Press();
  Frames(1);
  EXPECT_EQ(row->currentPalette, DrawingPalettes::OnSale()[2].palette->colors);
  // The video offer lends the palette without storing an unlock, so the offer is still there on a
  // later visit.
  EXPECT_EQ(PlatformPrefs::GetInt("PaletteUnlock_3"), 0);
  Press("DefaultPalette");
  EXPECT_EQ(row->currentPalette, DrawingPalettes::Default()->colors);
  Press("PalettePopupToggle");
  // The popup is closed by hiding a parent, so the offer's own flag need not change; only
  // activeInHierarchy tells whether it can be seen.
  EXPECT_FALSE(Palette(1)->gameObject().activeInHierarchy());
}

TEST_F(DrawingTest, TheHintPlaysOnTheFirstVisitOnly) {
  // Written out although the data folder is new, so the test does not rest on what a missing
  // preference reads as.
  PlatformPrefs::SetInt(DrawingKeys::TutorialShown, 0);
  Open(false);
  EXPECT_TRUE(Get<DrawingTutorial>()->m_BackgroundImage->activeSelf());
  // The mark is stored as soon as the hint appears, not when it ends, so a player who leaves
  // halfway does not see it again.
  EXPECT_EQ(PlatformPrefs::GetInt(DrawingKeys::TutorialShown), 1);
  // With the two frames from Open this is about 386 frames, or 6.43 seconds, and the hint must
  // still be up. The 20 frames after it reach about 6.77 seconds, by when it must be gone. A
  // change to the hint's length has to move both numbers.
  e.RunFrames(static_cast<int>(6.4f / kDt), kDt);
  EXPECT_TRUE(Get<DrawingTutorial>()->m_BackgroundImage->activeSelf());
  e.RunFrames(20, kDt);
  EXPECT_FALSE(Get<DrawingTutorial>()->m_BackgroundImage->activeSelf());

  // A later visit never shows it.
  Open(false);
  EXPECT_FALSE(Get<DrawingTutorial>()->m_BackgroundImage->activeSelf());

  // Skipped at once on a first visit; the pending hide is cancelled.
  PlatformPrefs::SetInt(DrawingKeys::TutorialShown, 0);
  Open(false);
  Press("SkipTutorialButton");
  EXPECT_FALSE(Get<DrawingTutorial>()->m_BackgroundImage->activeSelf());
  // The visit that was skipped counts as seen, so opening again without touching the mark shows
  // nothing.
  Open(false);
  EXPECT_FALSE(Get<DrawingTutorial>()->m_BackgroundImage->activeSelf());

  // A controller skips it with B.
  PlatformPrefs::SetInt(DrawingKeys::TutorialShown, 0);
  Open(false);
  pad().Press(engine::InputAction::Back);
  Frames(2);
  EXPECT_FALSE(Get<DrawingTutorial>()->m_BackgroundImage->activeSelf());
}

TEST_F(DrawingTest, StrokesPaintWithTheLeftButtonOnlyAndTheEraserClearsAll) {
  Open();
  // Both points are worked out before anything is drawn and stay right because, as checked below,
  // painting leaves the camera where it is.
  const engine::Vec2 a = ScreenOf({200, 200}), b = ScreenOf({600, 600});
  engine::Camera& cam = *canvas().camera;
  const engine::Vec3 camAt = cam.transform().position();
  Stroke({a, b});
  // A loose lower bound: the diagonal crosses 400 columns, and at least ten painted pixels are
  // asked for in each on average.
  EXPECT_GT(canvas().canvas().PaintedPixelCount(), 400 * 10);
  // The brush never drags the camera.
  EXPECT_EQ(cam.transform().position(), camAt);
  // Between the two samples, a frame apart, the line is whole.
  for (int i = 205; i < 595; i += 10)
    EXPECT_GT(canvas().canvas().texture()->GetPixel(i, i).a, 0.0f) << i;
  // A press on a panel is not a stroke, even when dragged onto the canvas.
  const int before = canvas().canvas().PaintedPixelCount();
  // The first point is in screen pixels and lies over the panel beside the canvas; the second is
  // well inside the canvas. Where the button goes down decides, not where the pointer is dragged
  // afterwards.
  Stroke({{150, 500}, ScreenOf({400, 100})});
  EXPECT_EQ(canvas().canvas().PaintedPixelCount(), before);
  // A drag that runs off the canvas paints up to its edge.
  Stroke({ScreenOf({700, 400}), ScreenOf({1400, 400})});
  // The second sample is 600 pixels past the edge and cannot be painted itself, so the line
  // towards it has to be clipped, not dropped. Column 799 is the last one.
  EXPECT_GT(canvas().canvas().texture()->GetPixel(799, 400).a, 0.0f);
  Press("EraserButton");
  EXPECT_EQ(canvas().canvas().PaintedPixelCount(), 0);
}

TEST_F(DrawingTest, TheCameraPansWithTheRightButtonAndZoomsWithinItsLimits) {
  Open();
  PanZoom& pz = *Get<PanZoom>();
  engine::Camera& cam = *canvas().camera;
  // A long drag far past the limits.
  for (int i = 0; i < 40; ++i) {
    // Each frame moves the pointer 200 pixels left and 150 down. After 39 steps that is 7800 and
    // 5850 pixels, far off the screen, so only the limits can stop the camera. Dragging left and
    // down drives it to the maximum on both axes.
    pad().PressPointer({960.0f - 200.0f * static_cast<float>(i), 540.0f + 150.0f * static_cast<float>(i)}, 1);
    Frames(1);
  }
  pad().ReleasePointer(1);
  Frames(1);
  const engine::Vec3 p = cam.transform().position();
  EXPECT_FLOAT_EQ(p.x, pz.MaxCamPos.x);
  // The limits are two-dimensional but the camera moves over the ground plane, so the y of
  // MaxCamPos bounds the camera's z.
  EXPECT_FLOAT_EQ(p.z, pz.MaxCamPos.y);
  EXPECT_EQ(canvas().canvas().PaintedPixelCount(), 0) << "panning paints nothing";
  for (int i = 0; i < 60; ++i) {
    pad().Scroll({0, 20});
    Frames(1);
  }
  // Scrolling up zooms in, which makes the orthographic size smaller, so the end of the range is
  // its minimum. Sixty frames overshoot it, and the clamp decides the value.
  EXPECT_FLOAT_EQ(cam.orthographicSize, pz.OrthoZoomOutMin);
  for (int i = 0; i < 60; ++i) {
    pad().Scroll({0, -20});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(cam.orthographicSize, pz.OrthoZoomOutMax);
  // The same limits for a perspective camera's field of view.
  cam.orthographic = false;
  pz.Zoom(1000.0f);
  // Zoom works on the field of view once the camera is perspective. An amount of 1000 is far
  // beyond the range, so the result is the limit itself.
  EXPECT_FLOAT_EQ(cam.fieldOfView, pz.NonOrthoFovMin);
  pz.Zoom(-1000.0f);
  EXPECT_FLOAT_EQ(cam.fieldOfView, pz.NonOrthoFovMax);
  // Limits authored the wrong way round are put in order, not obeyed.
  pz.MinCamPos = {2, 2};
  pz.MaxCamPos = {-2, -2};
  // The limits are put in order in Start, so it is run again by hand after they have been changed.
  // From 2 and -2 it has to make -2 the minimum and 2 the maximum.
  pz.Start();
  EXPECT_FLOAT_EQ(pz.MinCamPos.x, -2.0f);
  EXPECT_FLOAT_EQ(pz.MaxCamPos.y, 2.0f);
  EXPECT_LE(cam.transform().position().x, 2.0f);
}

TEST_F(DrawingTest, AControllerPaintsWithTheCursorAndPressesButtonsWithIt) {
  Open();
  DrawingCanvas& c = canvas();
  EXPECT_FALSE(c.cursor->gameObject().activeSelf());
  // Push the stick right for half a second: the cursor shows and moves.
  pad().SetStick({1, 0});
  // At 900 pixels a second, the speed used further down, 30 frames are 450 pixels. The check asks
  // for only 300 from the middle at 960, so the exact start of the movement does not matter.
  e.RunFrames(30, kDt);
  pad().SetStick({0, 0});
  Frames(1);
  EXPECT_TRUE(c.cursor->gameObject().activeSelf());
  EXPECT_GT(c.cursorPosition().x, 960.0f + 300.0f);
  // A held while the stick moves: a line.
  pad().Hold(engine::InputAction::Action, true);
  // One frame with the button held and the stick at rest, so the line begins where the cursor
  // stands.
  Frames(1);
  pad().SetStick({-1, 0});
  e.RunFrames(20, kDt);
  pad().SetStick({0, 0});
  pad().Hold(engine::InputAction::Action, false);
  Frames(2);
  EXPECT_GT(c.canvas().PaintedPixelCount(), 2000);
  // A over the eraser presses it.
  engine::Vec2 target = {1670, 590};  // the eraser, in reference pixels
  // The cursor's position is in the same reference pixels as the target, with y growing downwards.
  const engine::Vec2 from = c.cursorPosition();
  const engine::Vec2 d = target - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Scaled to length 1 for a full push in that direction. The stick's y points up while the
  // cursor's grows downwards, so its sign is turned.
  pad().SetStick({d.x / length, -d.y / length});
  // Distance over speed gives the time, and that over kDt the frames. From (1110, 540) to the
  // eraser it is about 562 pixels, 0.62 seconds and 37 frames. Cutting the fraction stops the
  // cursor less than one frame's travel, 15 pixels, short, which is still on the button.
  e.RunFrames(static_cast<int>(length / 900.0f / kDt), kDt);
  pad().SetStick({0, 0});
  Frames(1);
  pad().Press(engine::InputAction::Action);
  Frames(3);
  EXPECT_EQ(c.canvas().PaintedPixelCount(), 0) << "cursor at " << c.cursorPosition().x << "," << c.cursorPosition().y;
}

TEST_F(DrawingTest, ANearlyBlankDrawingCannotBeConfirmed) {
  Open();
  // A few dots: real paint, but fewer cells than a level needs.
  for (int i = 0; i < 5; ++i) Stroke({ScreenOf({100.0f + 120.0f * static_cast<float>(i), 400})});
  // Makes sure the dots really landed. Otherwise a canvas without any paint would be refused too,
  // and the test would pass for the wrong reason.
  ASSERT_GT(canvas().canvas().PaintedPixelCount(), 0);
  Press("DrawingReadyButton");
  Frames(3);
  EXPECT_EQ(e.activeScene().name(), SceneNames::Drawing);
  EXPECT_TRUE(Get<DrawingReadyButton>()->emptyHint->activeSelf());
  // A refusal must leave no trace: neither the mark nor a picture file that a later level could
  // pick up.
  EXPECT_EQ(PlatformPrefs::GetInt(LevelKeys::IsDrawingLevel), 0);
  EXPECT_FALSE(std::filesystem::exists(DrawnLevel::PicturePath()));
  // The hint goes by itself.
  e.RunFrames(static_cast<int>(3.0f / kDt), kDt);
  EXPECT_FALSE(Get<DrawingReadyButton>()->emptyHint->activeSelf());
}

TEST_F(DrawingTest, ReadyMakesTheDrawingTheNextWallCubeForCube) {
  // The level number and the index in the list differ on purpose, so the check on thisLevelIndex
  // at the end cannot pass by mixing them up.
  PlatformPrefs::SetInt(LevelKeys::Level, 3);
  PlatformPrefs::SetInt(LevelKeys::LastLevelIndex, 5);
  Open();
  auto* slider = e.Find("BrushSizeSlider")->GetComponent<engine::Slider>();
  slider->SetValue(1.0f);
  Get<PreSetColorController>()->m_ColorButtons[3]->m_Button->Press();  // green
  Stroke({ScreenOf({100, 100}), ScreenOf({700, 150}), ScreenOf({400, 700}), ScreenOf({120, 110})});
  int filled = 0;
  // Taken now because the canvas goes away with its scene. It is built by the same conversion and
  // serves as the reference for the file and the wall below.
  auto expected = DrawnLevel::FromCanvas(*canvas().canvas().texture(), &filled);
  // If the strokes were too few for a level, Ready would refuse, and the failures after it would
  // be hard to read.
  ASSERT_GE(filled, DrawnLevel::kMinFilledCells);

  int loads = 0;
  e.sceneLoaded().Subscribe([&loads](engine::Scene& s) { loads += s.name() == SceneNames::GamePlay; });
  // Three presses with no frame between them: the first one has to win. A second load would show
  // in the count, and a late "No thanks" would clear the mark that is checked below.
  ButtonOf("DrawingReadyButton").Press();
  ButtonOf("DrawingReadyButton").Press();
  ButtonOf("DrawingNoThanksButton").Press();
  // Leaving takes some frames. The limit of 120, two seconds, turns a change that never comes into
  // a failure and not a hang.
  for (int i = 0; i < 120 && e.activeScene().name() != SceneNames::GamePlay; ++i) Frames(1);
  ASSERT_EQ(e.activeScene().name(), SceneNames::GamePlay);
  Frames(10);
  EXPECT_EQ(loads, 1) << "one load however often the buttons are pressed";
  EXPECT_EQ(PlatformPrefs::GetInt(LevelKeys::IsDrawingLevel), 1);
  EXPECT_TRUE(std::filesystem::exists(DrawnLevel::PicturePath()));
  std::string error;
  auto onDisk = engine::Texture::LoadFile(DrawnLevel::PicturePath(), &error);
  ASSERT_TRUE(onDisk) << error;
  // Compared pixel by pixel, so saving as PNG and loading again must lose nothing.
  EXPECT_EQ(onDisk->pixels(), expected->pixels());

  // The wall, cube by cube: one intact cube per painted cell, showing the
  // painted colour.
  MapCreatorEditor* gen = e.FindObjectOfType<MapCreatorEditor>();
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->CurrentLevel->name, "DrawnLevel");
  engine::Transform& cubes = *gen->_parent;
  int intact = 0;
  const engine::Color green = DrawingPalettes::Default()->colors[3];
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      // The wall is 80 x 80 cells of 10 x 10 pixels, and the centre pixel stands for its cell:
      // cell (3, 4) is read at (35, 45).
      const bool painted = expected->GetPixel(10 * x + 5, 10 * y + 5).a > 0.0f;
      // The cubes are children in row order, 80 to a row, so cell (3, 4) is child 4 * 80 + 3 =
      // 323. Empty cells keep an inactive cube, and without it every index after the gap would
      // shift.
      engine::GameObject& cube = cubes.GetChild(x + 80 * y)->gameObject();
      ASSERT_EQ(cube.activeSelf(), painted) << x << "," << y;
      if (!painted) continue;
      ++intact;
      EXPECT_TRUE(cube.CompareTag("Finish"));
      // The mesh uses the same index as the cubes. Its coordinates run from 0 to 1 and become
      // pixels of the 800-pixel picture when multiplied by 800.
      const engine::Vec2 uv = gen->_simpleMeshRen->uv(x + 80 * y);
      const engine::Color shown = gen->_simpleMeshRen->picture->GetPixel(static_cast<int>(uv.x * 800),
                                                                        static_cast<int>(uv.y * 800));
      // The palette's floats are rounded to bytes before the exact comparison, as the raw values
      // could differ from the picture's by a rounding step.
      ASSERT_EQ(shown, engine::Color::FromBytes(static_cast<int>(std::lround(green.r * 255)),
                                                static_cast<int>(std::lround(green.g * 255)),
                                                static_cast<int>(std::lround(green.b * 255))));
    }
  EXPECT_EQ(intact, filled);
  // The drawing stood in for a picture of the list without using it up.
  EXPECT_EQ(gen->thisLevelIndex, 5);

  // Finishing the drawn level clears the mark: the list goes on after it.
  RunEvents::Of(e.activeScene()).levelCompleted.Invoke();
  EXPECT_EQ(PlatformPrefs::GetInt(LevelKeys::IsDrawingLevel), 0);
}

TEST_F(DrawingTest, NoThanksLeavesWithoutTheDrawing) {
  // Set beforehand, so the 0 checked below shows that leaving cleared the mark and not merely that
  // nobody ever set it.
  PlatformPrefs::SetInt(LevelKeys::IsDrawingLevel, 1);
  Open();
  Stroke({ScreenOf({100, 100}), ScreenOf({700, 700})});
  Press("DrawingNoThanksButton");
  for (int i = 0; i < 120 && e.activeScene().name() != SceneNames::GamePlay; ++i) Frames(1);
  ASSERT_EQ(e.activeScene().name(), SceneNames::GamePlay);
  Frames(2);
  EXPECT_EQ(PlatformPrefs::GetInt(LevelKeys::IsDrawingLevel), 0);
  MapCreatorEditor* gen = e.FindObjectOfType<MapCreatorEditor>();
  ASSERT_TRUE(gen && gen->CurrentLevel);
  EXPECT_NE(gen->CurrentLevel->name, "DrawnLevel");
}

TEST_F(DrawingTest, AMissingOrBrokenDrawingFallsBackToThePictureOfTheList) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;  // empty: no file
  };
  const Case cases[] = {{"missing", {}}, {"not a picture", {'n', 'o', 'p', 'e'}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Without this a drawing still held in memory could serve, and the state of the file would not
    // matter.
    DrawnLevel::ForgetKept();
    std::error_code ec;
    // The overload with an error code does not throw, whatever the state of the file.
    std::filesystem::remove(DrawnLevel::PicturePath(), ec);
    if (!k.file.empty()) testing::TempDataDir::WriteFile(DrawnLevel::PicturePath(), k.file);
    PlatformPrefs::SetInt(LevelKeys::IsDrawingLevel, 1);
    PlatformPrefs::SetInt(LevelKeys::Level, 2);
    e.LoadSceneImmediate(SceneNames::GamePlay);
    Frames(2);
    // The mark is cleared on the failed attempt, so the next load goes straight to the list. Each
    // case therefore has to set it again.
    EXPECT_EQ(PlatformPrefs::GetInt(LevelKeys::IsDrawingLevel), 0);
    MapCreatorEditor* gen = e.FindObjectOfType<MapCreatorEditor>();
    ASSERT_TRUE(gen && gen->CurrentLevel);
    EXPECT_NE(gen->CurrentLevel->name, "DrawnLevel");
  }
  // A blank picture on disk is no drawing either.
  DrawnLevel::ForgetKept();
  // A valid PNG, so unlike the cases above it gets through decoding and is refused only by the
  // count of filled cells.
  ASSERT_TRUE(engine::Texture(800, 800).SavePng(DrawnLevel::PicturePath()));
  std::string error;
  EXPECT_EQ(DrawnLevel::Load(error), nullptr);
  EXPECT_NE(error.find("too few"), std::string::npos) << error;
}

TEST_F(DrawingTest, TheMenuOffersTheScreenFromTheSecondLevelAndAfterAFinishedLevel) {
  struct Case {
    bool enabled;
    int level;
    bool shown;
  };
  // Stored levels count from 0, so the second level is 1. The last case has a level high enough,
  // which leaves the switch as the only reason to hide the button.
  const Case cases[] = {{true, 0, false}, {true, 1, true}, {false, 4, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.enabled) + " level " + std::to_string(k.level));
    Preloader::DrawYourOwnLevel.IsEnabled = k.enabled;
    PlatformPrefs::SetInt(LevelKeys::Level, k.level);
    e.LoadSceneImmediate(SceneNames::GamePlay);
    Frames(2);
    EXPECT_EQ(Get<EditDrawingButton>()->gameObject().activeSelf(), k.shown);
    // The step after a level depends on the switch alone: at level 0 the menu button is hidden,
    // yet finishing still leads to the drawing screen. RunFirst also starts that change itself, as
    // the active scene shows two frames later.
    EXPECT_EQ(AfterLevel::Of(e.activeScene()).RunFirst() == SceneNames::Drawing, k.enabled);
    Frames(2);
    EXPECT_EQ(e.activeScene().name(), k.enabled ? SceneNames::Drawing : SceneNames::GamePlay);
  }
  // Hidden while a run is on, back at its end; pressing it opens the screen.
  Preloader::DrawYourOwnLevel.IsEnabled = true;
  e.LoadSceneImmediate(SceneNames::GamePlay);
  Frames(2);
  // The events belong to one scene, so they are fetched after the load; the reference is of no use
  // once the scene is replaced.
  RunEvents& events = RunEvents::Of(e.activeScene());
  events.OnGameStart.Invoke();
  EXPECT_FALSE(Get<EditDrawingButton>()->gameObject().activeSelf());
  events.OnGameEnd.Invoke();
  EXPECT_TRUE(Get<EditDrawingButton>()->gameObject().activeSelf());
  Press("EditDrawingButton");
  Frames(1);
  EXPECT_EQ(e.activeScene().name(), SceneNames::Drawing);
}

TEST(DrawnLevelPicture, CellsNeedAQuarterOfTheirPixelsAndTakeTheNearestCubeColour) {
  // No engine is needed here: the conversion works on plain textures.
  struct Case {
    const char* name;
    int canvasSize;
    int paintedPerCell;  // pixels of cell (3, 4), painted row by row
    engine::Color paint;
    bool filled;
    engine::Color shown;
  };
  const engine::Color red = DrawingPalettes::Default()->colors[0];
  const engine::Color black = DrawingPalettes::Default()->colors[7];
  // A cell has 100 pixels on the 800 canvas, so 25 is the least that fills it and 24 is not
  // enough. The off-palette colours must come out as the nearest cube colour, not as painted.
  const Case cases[] = {
      {"a quarter", 800, 25, red, true, red},
      {"just short", 800, 24, red, false, {}},
      {"full, off-palette colour", 800, 100, engine::Color(0.95f, 0.2f, 0.15f, 1.0f), true, red},
      {"near black", 800, 100, engine::Color(0.1f, 0.1f, 0.12f, 1.0f), true, black},
      {"a larger canvas", 1600, 100, red, true, red},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine::Texture canvas(k.canvasSize, k.canvasSize);
    const int cell = k.canvasSize / 80;
    // The share is given per hundred pixels and scaled to the cell: on the 1600 canvas a cell is
    // 20 x 20, so 100 becomes 100 * 400 / 100 = 400 pixels.
    const int pixels = k.paintedPerCell * cell * cell / 100;
    // Fills the cell row by row from its corner: with cells of 10, i = 24 is pixel (30 + 4, 40 +
    // 2) = (34, 42).
    for (int i = 0; i < pixels; ++i) canvas.SetPixel(3 * cell + i % cell, 4 * cell + i / cell, k.paint);
    // Starts at a count that cannot occur, so a conversion that forgets to write it is noticed.
    int filled = -1;
    auto picture = DrawnLevel::FromCanvas(canvas, &filled);
    ASSERT_EQ(picture->width(), 800);
    EXPECT_EQ(filled, k.filled ? 1 : 0);
    EXPECT_EQ(DrawnLevel::FilledCells(*picture), filled);
    // The whole 10 x 10 block is one colour, so every sample of it agrees.
    for (const engine::Vec2 at : {engine::Vec2(35, 45), engine::Vec2(34, 44), engine::Vec2(30, 40), engine::Vec2(39, 49)}) {
      const engine::Color got = picture->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
      if (!k.filled) {
        EXPECT_EQ(got.a, 0.0f);
        continue;
      }
      // Storing a channel as a byte shifts it by at most half a step, 0.5 / 255 or about 0.002,
      // which the tolerance just covers.
      EXPECT_NEAR(got.r, k.shown.r, 0.003f);
      EXPECT_NEAR(got.g, k.shown.g, 0.003f);
      EXPECT_NEAR(got.b, k.shown.b, 0.003f);
      EXPECT_EQ(got.a, 1.0f);
    }
  }
}

// A PNG file by hand: the header says what the picture claims to be, the
// data may be anything.
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
  // The result ends after the header with no image data behind it. A reader that started decoding
  // would fail for another reason, so the "too large" message shows that the size is judged first.
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Width and height go out with the highest byte first, as PNG wants: 10000 becomes 0, 0, 39, 16.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
  for (uint8_t b : {8, 6, 0, 0, 0}) out.push_back(b);
  for (int i = 0; i < 4; ++i) out.push_back(0);  // the checksum, not checked before the size
  return out;
}

TEST(DrawnLevelPicture, APlayersPictureIsFittedToTheGridOrRefusedWithItsReason) {
  testing::TempDataDir dir;
  const std::string folder = dir.path() + "/in";
  std::filesystem::create_directories(folder);
  // Returns the path it wrote, so the table of cases can create its files in place.
  auto save = [&](const std::string& name, const engine::Texture& t) {
    EXPECT_TRUE(t.SavePng(folder + "/" + name));
    return folder + "/" + name;
  };
  // Wide and half transparent: a 160 x 40 bar fills 80 x 20 cells, centred.
  engine::Texture bar(160, 40, engine::Color(0.2f, 0.4f, 0.9f, 1.0f));
  // The left 40 of the 160 columns are made too faint to count. Scaled to 80 cells across, that is
  // 20 empty columns, leaving 60 x 20 filled cells.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) bar.SetPixel(x, y, engine::Color(0, 0, 0, 0.2f));
  engine::Texture faint(200, 200, engine::Color(1, 1, 1, 0.3f));
  // Scaled up, each of the 16 pixels covers 20 x 20 cells, and together they fill the whole grid.
  engine::Texture tiny(4, 4, engine::Color(1, 0, 0, 1));
  struct Case {
    const char* name;
    std::string file;
    int filled;           // -1: refused
    const char* reason;   // part of the message when refused
  };
  const Case cases[] = {
      {"wide bar", save("bar.png", bar), 60 * 20, nullptr},
      {"tiny, every cell its own pixel block", save("tiny.png", tiny), 80 * 80, nullptr},
      {"nearly all transparent", save("faint.png", faint), -1, "too few filled cells"},
      {"missing", folder + "/none.png", -1, "not a readable file"},
      {"not a picture", [&] {
         testing::TempDataDir::WriteFile(folder + "/text.png", {'h', 'i'});
         return folder + "/text.png";
       }(), -1, "not a picture"},
      {"claims to be huge", [&] {
         testing::TempDataDir::WriteFile(folder + "/huge.png", PngHeader(10000, 10000));
         return folder + "/huge.png";
       }(), -1, "too large"},
      {"empty", [&] {
         testing::TempDataDir::WriteFile(folder + "/empty.png", {});
         return folder + "/empty.png";
       }(), -1, "empty"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string error;
    auto level = DrawnLevel::Import(k.file, error);
    if (k.filled < 0) {
      EXPECT_EQ(level, nullptr);
      // The message has to name the file as well as the reason, because the player may have
      // several pictures in the folder.
      EXPECT_NE(error.find(k.file), std::string::npos) << error;
      EXPECT_NE(error.find(k.reason), std::string::npos) << error;
      continue;
    }
    ASSERT_NE(level, nullptr) << error;
    EXPECT_EQ(DrawnLevel::FilledCells(*level), k.filled);
  }
  // The bar sits in the middle rows; its transparent end stays empty.
  std::string error;
  auto level = DrawnLevel::Import(folder + "/bar.png", error);
  ASSERT_NE(level, nullptr);
  // The bar is 20 rows high in a grid of 80, so (80 - 20) / 2 = 30 rows stay free on either side
  // and it fills rows 30 to 49. The four samples are row 30 at its transparent and its solid end,
  // then rows 50 and 29 just outside.
  EXPECT_EQ(level->GetPixel(5, 305).a, 0.0f);
  EXPECT_EQ(level->GetPixel(795, 305).a, 1.0f);
  EXPECT_EQ(level->GetPixel(795, 505).a, 0.0f);
  EXPECT_EQ(level->GetPixel(795, 295).a, 0.0f);

  // A level picture of the game fed back in keeps every one of its cells.
  auto rocket = engine::Texture::LoadFile(std::string(CUBEDIG_CONTENT_DIR) + "/levels/main/rocket.png", &error);
  ASSERT_NE(rocket, nullptr) << error;
  int filled = 0;
  auto again = DrawnLevel::FromPicture(*rocket, &filled);
  EXPECT_EQ(filled, DrawnLevel::FilledCells(*rocket));
  // Only the alpha at each cell's centre is compared: the shape has to survive, while colours may
  // move to the nearest cube colour.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x)
      ASSERT_EQ(again->GetPixel(10 * x + 5, 10 * y + 5).a, rocket->GetPixel(10 * x + 5, 10 * y + 5).a) << x << "," << y;
}

TEST_F(DrawingTest, TheMenuListsThePlayersPicturesAndNamesOneThatCannotServe) {
  const std::string folder = DrawnLevel::PicturesFolder();
  std::filesystem::create_directories(folder);
  // Written before the broken file but named to sort after it, so the order of the entries below
  // proves sorting by name and not by creation.
  ASSERT_TRUE(engine::Texture(100, 100, engine::Color(0.3f, 0.8f, 0.3f, 1.0f)).SavePng(folder + "/b-square.png"));
  testing::TempDataDir::WriteFile(folder + "/a-broken.png", {'x'});
  testing::TempDataDir::WriteFile(folder + "/notes.txt", {'x'});
  PlatformPrefs::SetInt(LevelKeys::Level, 1);
  e.LoadSceneImmediate(SceneNames::GamePlay);
  Frames(2);
  PicturePicker* picker = Get<PicturePicker>();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(picker->openButton->activeSelf());
  Press("PicturesButton");
  // The text file in the folder is not counted; the broken picture is, since its contents are
  // judged only when it is chosen.
  ASSERT_EQ(picker->files().size(), 2u);
  EXPECT_EQ(picker->entryLabels[0]->text(), "a-broken");
  EXPECT_EQ(picker->entryLabels[1]->text(), "b-square");
  // There are more entries than files, and the ones left over must be hidden.
  EXPECT_FALSE(picker->entries[2]->gameObject().activeSelf());
  Press("PictureEntry0");
  // A picture that cannot serve leaves everything as it was: the message names the file, the scene
  // stays and the mark is not set.
  EXPECT_TRUE(picker->message->gameObject().activeSelf());
  EXPECT_NE(picker->message->text().find("a-broken.png"), std::string::npos);
  EXPECT_EQ(e.activeScene().name(), SceneNames::GamePlay);
  EXPECT_NE(PlatformPrefs::GetInt(LevelKeys::IsDrawingLevel), 1);
  Press("PictureEntry1");
  // Choosing a good picture goes on to a new wall, so the generator is looked up again after these
  // frames.
  Frames(3);
  EXPECT_EQ(PlatformPrefs::GetInt(LevelKeys::IsDrawingLevel), 1);
  MapCreatorEditor* gen = e.FindObjectOfType<MapCreatorEditor>();
  ASSERT_TRUE(gen && gen->CurrentLevel);
  EXPECT_EQ(gen->CurrentLevel->name, "DrawnLevel");

  // No pictures, or the mode off: nothing offered.
  std::filesystem::remove_all(folder);
  e.LoadSceneImmediate(SceneNames::GamePlay);
  Frames(2);
  EXPECT_FALSE(Get<PicturePicker>()->openButton->activeSelf());
}

}  // namespace
}  // namespace cubedig
