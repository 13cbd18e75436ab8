/*
 * Loads the registered title scene and drives it as a player would, checking what it contains,
 * where the controller focus goes, how the settings open and close, and whether button clicks are
 * heard. The fixture tests call Open first, which finds the menu and the panel they work with, and
 * then send presses through the simulated pad. The last test stands apart: it builds its own
 * engine with an OpenGL renderer and judges the drawn pixels.
 */
#include "game/scenes/MainMenuScene.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputActions.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/UIAudio.h"
#include "game/flow/StartMenu.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/shell/SettingsPanel.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

namespace A = engine::InputAction;

class MainMenuSceneTest : public testing::MenuFixture {
 protected:
  // firstInit is static and outlives a scene, so it is reset before the load to give the menu the
  // same start whichever test ran earlier. The pointers are fetched again on each call because a
  // reload replaces the objects they point to.
  void Open() {
    StartMenu::firstInit = false;
    RegisterMainMenuScene(engine);
    engine.LoadSceneImmediate("MainMenu");
    Frames(3);
    menu = engine.FindObjectOfType<StartMenu>();
    panel = engine.FindObjectOfType<SettingsPanel>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(panel, nullptr);
  }
  void Press(int action) {
    pad().Press(action);
    Frames(2);
  }
  StartMenu* menu = nullptr;
  SettingsPanel* panel = nullptr;
};

TEST_F(MainMenuSceneTest, TheTitleSceneHasItsWallFourEntriesAndAHiddenPanel) {
  Open();
  auto* wall = engine.FindObjectOfType<engine::CubeWallRenderer>();
  ASSERT_NE(wall, nullptr);
  EXPECT_GT(wall->cubeCount(), 500);
  ASSERT_EQ(menu->btns.size(), 4u);
  EXPECT_TRUE(menu->btns[0]->IsHighlighted());
  EXPECT_FALSE(panel->settingsPanel->activeSelf());
  EXPECT_FALSE(menu->loadingPanel->activeSelf());
  EXPECT_EQ(panel->btns.size(), 7u);
}

// There is no console store on this platform: its entry hides itself, and
// the controller's focus never rests on it.
TEST_F(MainMenuSceneTest, TheStoreHidesItselfAndTheFocusPassesOverIt) {
  Open();
  ASSERT_TRUE(menu->eShopBtn);
  EXPECT_FALSE(menu->eShopBtn->gameObject().activeSelf());
  // Looks the name up through btnInd at the moment of the call, so one lambda serves for all the
  // steps below.
  auto focused = [this] { return menu->btns[static_cast<size_t>(menu->btnInd)]->gameObject().name(); };
  struct Step {
    int action;
    const char* focus;
  };
  // The list holds four entries, yet three presses of Down lead from Play back to Play, which
  // shows the store is passed over. Up from Play then wraps to Quit, and the store is passed over
  // in that direction too.
  const Step steps[] = {{A::Down, "SettingsButton"}, {A::Down, "Quit"}, {A::Down, "Play"},
                        {A::Up, "Quit"},             {A::Up, "SettingsButton"}};
  for (const Step& s : steps) {
    Press(s.action);
    EXPECT_EQ(focused(), s.focus) << "after pressing " << s.action;
  }
}

TEST_F(MainMenuSceneTest, AControllerReachesTheSettingsAndComesBack) {
  Open();
  Press(A::Down);
  Press(A::Action);
  ASSERT_TRUE(panel->panelActive);
  EXPECT_FALSE(menu->gameObject().activeSelf());
  EXPECT_EQ(panel->sfxTxt->text(), "ON");
  EXPECT_EQ(panel->resolutionTxt->text(), "1920x1080");
  Press(A::Back);
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_FALSE(panel->settingsPanel->activeSelf());
  Press(A::Up);  // the title menu starts over at play; up wraps to quit
  Press(A::Action);
  EXPECT_TRUE(engine.quitRequested());
}

// The title's buttons click like the game's, within the saved sound
// setting; before, the title had no interface sound player at all.
TEST_F(MainMenuSceneTest, TheTitlesButtonsClickWithinTheSoundSetting) {
  auto& audio = engine.AddSystem<engine::AudioSystem>();
  // The setting is saved before Open so that the freshly loaded title meets it from the start.
  // Both rounds share one engine and one audio system.
  for (int sound : {1, 0}) {
    SCOPED_TRACE(::testing::Message() << "sound " << sound);
    PlatformPrefs::SetInt("Sound", sound);
    Open();
    UIAudio* ui = engine.FindObjectOfType<UIAudio>();
    ASSERT_NE(ui, nullptr) << "the title has an interface sound player";
    const auto buttons = engine.Find("MenuCanvas")->GetComponentsInChildren<engine::Button>(true);
    EXPECT_EQ(ui->soundButtons().size(), buttons.size()) << "every button of the title is hooked";
    // The count of started voices carries over from round to round, so only the difference across
    // this press tells whether the click sounded: one voice with sound on, none with it off.
    const uint64_t before = audio.mixer().StartedVoices();
    menu->settingsBtn->Press();
    Frames(2);
    EXPECT_EQ(audio.mixer().StartedVoices() - before, sound == 1 ? 1u : 0u);
  }
}

// Renders the title screen in a real window (run under xvfb-run on machines
// without a display) at both layout sizes and keeps the pictures.
TEST(MainMenuScreenshot, TitleAndButtonsAreDrawnAt1080pAnd720p) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display; run under xvfb-run -a -s \"-screen 0 1920x1080x24\"";
  const std::pair<int, int> sizes[] = {{1920, 1080}, {1280, 720}};
  for (const auto& [w, h] : sizes) {
    // Everything is rebuilt for each size. The data directory is declared before the engine, so it
    // is destroyed after it and is still there while the engine shuts down.
    testing::TempDataDir dir;
    engine::Engine engine;
    engine::Log::SetQuiet(true);
    engine.AddSystem<engine::InputSystem>();
    engine::RendererOptions options;
    options.backend = engine::RenderBackendKind::OpenGL;
    options.width = w;
    options.height = h;
    options.vSyncCount = 0;
    options.resizable = false;
    std::string error;
    engine::Renderer* renderer = engine::Renderer::Install(engine, options, &error);
    // Skipping here leaves the whole test, so the second size is not tried once a window cannot be
    // opened.
    if (!renderer) GTEST_SKIP() << "no OpenGL window: " << error;
    renderer->SetOverlaySource([&engine](int width, int height) {
      return engine::UiSystem::Of(engine).BuildDrawList(width, height);
    });
    StartMenu::firstInit = false;
    RegisterMainMenuScene(engine);
    engine.LoadSceneImmediate("MainMenu");
    engine.RunFrames(20, 1.0f / 60.0f);
    auto shot = renderer->CaptureFrame();
    ASSERT_TRUE(shot);
    shot->SavePng("mainmenu-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    // The title's warm yellow shows in the upper-left quarter.
    int yellow = 0;
    // High y is the top of the picture, so the loop covers the top quarter of the rows and the
    // left half of the columns, taking every second pixel both ways. At 1280x720 that is 90 rows
    // by 320 columns, or 28800 samples, of which more than 200 must be yellow.
    for (int y = shot->height() * 3 / 4; y < shot->height(); y += 2)
      for (int x = 0; x < shot->width() / 2; x += 2) {
        const engine::Color c = shot->GetPixel(x, y);
        if (c.r > 0.9f && c.g > 0.7f && c.b < 0.35f) ++yellow;
      }
    EXPECT_GT(yellow, 200) << w << "x" << h;
  }
}

}  // namespace
}  // namespace cubedig
