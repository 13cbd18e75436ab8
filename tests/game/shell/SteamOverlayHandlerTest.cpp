/*
 * Checks that losing a controller during a run opens the settings panel as a pause, and that the
 * same loss in the main menu opens nothing. Each test builds a scene, connects a pad, lets a frame
 * pass, then disconnects it and reads the panel.
 */
#include "game/shell/SteamOverlayHandler.h"

#include <gtest/gtest.h>

#include "game/shell/SettingsPanel.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

class SteamOverlayHandlerTest : public testing::MenuFixture {
 protected:
  void Build(const std::string& scene) {
    Load(scene, [this](engine::Engine& e) {
      e.CreateGameObject("Overlay").AddComponent<SteamOverlayHandler>();
      panel = &e.CreateGameObject("Settings").AddComponent<SettingsPanel>();
      panel->settingsPanel = &e.CreateGameObject("Panel");
      // The panel object starts hidden, so that finding it active later shows the handler opened
      // it.
      panel->settingsPanel->SetActive(false);
    });
    Frames(1);
  }
  SettingsPanel* panel = nullptr;
};

TEST_F(SteamOverlayHandlerTest, AControllerAboutToDisconnectPausesTheRun) {
  Build("GamePlay");
  const int id = pad().ConnectController("Pad");
  Frames(1);
  EXPECT_FALSE(panel->panelActive);
  pad().DisconnectController(id);
  Frames(1);
  EXPECT_TRUE(panel->panelActive);
  EXPECT_TRUE(panel->settingsPanel->activeSelf());
  EXPECT_FALSE(panel->isFromMainMenu);
}

TEST_F(SteamOverlayHandlerTest, OutsideTheGameNothingOpens) {
  Build("MainMenu");
  const int id = pad().ConnectController("Pad");
  Frames(1);
  pad().DisconnectController(id);
  Frames(1);
  EXPECT_FALSE(panel->panelActive);
}

}  // namespace
}  // namespace cubedig
