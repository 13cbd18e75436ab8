/*
 * Checks that the saved settings and the ASMRSwicher reach the sound and haptic players. Most
 * tests build the players with BuildSoundPlayers, run one frame so that the stored settings take
 * effect, and then count mixer voices and rumble requests. Preferences and the platform flag
 * therefore have to be set before BuildScene. The last test replaces the real players with
 * recorders to see the order of the calls.
 */
#include "game/audio/ASMRSwicher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/audio/AmbientAuidio.h"
#include "game/audio/ControllerVibrations.h"
#include "game/audio/GameplayAudio.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/ISwichSound.h"
#include "game/audio/SoundPlayers.h"
#include "game/audio/UIAudio.h"
#include "game/foundation/GameProperties.h"
#include "game/foundation/PlatformPrefs.h"
#include "tests/game/audio/AudioFixture.h"

namespace cubedig {
namespace {

// Shared by the recorders, so that the order of calls across different objects can be compared.
// The SwitchTest constructor empties it, or entries from an earlier test would remain.
std::vector<std::string> g_switched;

// Stands in for a sound player and notes its object's name with the switch it was given.
class RecordingPlayer : public engine::Component, public ISwichSound {
 public:
  void SoundOn() override { g_switched.push_back(name() + " on"); }
  void SoundOff() override { g_switched.push_back(name() + " off"); }
};

class SwitchTest : public testing::AudioFixture {
 protected:
  SwitchTest() { g_switched.clear(); }

  // The game scene's players as the scene assembly builds them, with one
  // tagged button on a canvas.
  void BuildScene() {
    engine.BuildTree([&] {
      auto& canvas = engine.CreateGameObject("Canvas");
      auto& go = engine.CreateGameObject("Play", &canvas.transform());
      go.SetTag("Button");
      button = &go.AddComponent<engine::Button>();
      auto& manager = engine.CreateGameObject("Manager");
      players = BuildSoundPlayers(manager);
      players.uiAudio->_canvases = {&canvas};
      // Looks the player up when called, so it follows whatever players holds at that moment.
      players.uiAudio->gameManagerHaptic = [this] { return players.haptic; };
    });
    // By the end of this frame the settings are applied and the button has its listeners.
    engine.RunFrames(1, testing::kStep);
  }

  SoundPlayers players;
  engine::Button* button = nullptr;
};

TEST_F(SwitchTest, FreshSaveSwitchesEverythingOn) {
  BuildScene();
  EXPECT_TRUE(players.gameplayAudio->_canPlay);
  EXPECT_TRUE(players.uiAudio->canPlay);
  EXPECT_TRUE(players.haptic->canPlay);
  EXPECT_TRUE(players.gameplayAudio->_machineAudioSource->isPlaying()) << "the engine hum";
  EXPECT_TRUE(players.gameplayAudio->_machineAudioSource->loop);
  ASSERT_TRUE(players.ambient->audioSource);
  EXPECT_TRUE(players.ambient->audioSource->isPlaying());
  EXPECT_TRUE(players.ambient->audioSource->loop);
  EXPECT_FLOAT_EQ(players.ambient->audioSource->volume, 0.4f);
  EXPECT_EQ(players.swicher->haptic.Get(), players.haptic);
  EXPECT_NE(players.swicher->gameProperties.Get(), nullptr);

  // The built players are wired end to end: a dig, a click with its pulse.
  const int before = Voices();
  // Two loops, the hum and the ambience, are sounding already, so the dig and the click are
  // measured as differences. The click also brings the one rumble request.
  players.gameplayAudio->PlaySound(GameplaySoundType::DigSound);
  EXPECT_EQ(Voices(), before + 1);
  button->Press();
  EXPECT_EQ(Voices(), before + 2);
  EXPECT_EQ(Rumble().size(), 1u);
}

TEST_F(SwitchTest, SavedSettingsOffStartEverythingSilent) {
  // Stored before the build, as the players take their starting state from here.
  PlatformPrefs::SetInt("Sound", 0);
  PlatformPrefs::SetInt("Haptic", 0);
  BuildScene();
  EXPECT_FALSE(players.gameplayAudio->_canPlay);
  EXPECT_FALSE(players.uiAudio->canPlay);
  EXPECT_FALSE(players.haptic->canPlay);
  EXPECT_EQ(Voices(), 0) << "no hum, no ambience";
  // Asking the players directly shows that they refuse by themselves, without the switcher
  // standing in between.
  players.gameplayAudio->PlaySound(GameplaySoundType::Coin);
  players.gameplayAudio->PlaySound(testing::SilentClip("chest", 0.5f));
  players.uiAudio->PlaySound(UISoundType::Win);
  button->Press();
  players.haptic->PlayHaptic(HapticType::Win);
  EXPECT_EQ(Voices(), 0);
  EXPECT_TRUE(Rumble().empty());
}

TEST_F(SwitchTest, SettingsChangesApplyAtOnce) {
  BuildScene();
  players.swicher->SwichSound(false);
  // Zero voices means that the running loops stop at once, with no frame needed.
  EXPECT_EQ(Voices(), 0);
  EXPECT_FALSE(players.gameplayAudio->_canPlay);
  EXPECT_FALSE(players.uiAudio->canPlay);
  players.swicher->SwichSound(true);
  EXPECT_EQ(Voices(), 2) << "hum and ambience back";
  players.swicher->SwichSound(true);
  EXPECT_EQ(Voices(), 2) << "switching on twice does not double the loops";

  players.swicher->SwichHaptic(false);
  players.haptic->PlayHaptic(HapticType::Big);
  EXPECT_TRUE(Rumble().empty());
  players.swicher->SwichHaptic(true);
  players.haptic->PlayHaptic(HapticType::Big);
  EXPECT_EQ(Rumble().size(), 1u);
}

TEST_F(SwitchTest, OnAndroidTheVibrationSwitchStaysOff) {
  // Must come before the build: the vibration listener is left out when the buttons are hooked up.
  // The fixture's destructor resets the flag.
  RuntimePlatform::SetAndroid(true);
  BuildScene();
  EXPECT_FALSE(players.haptic->canPlay);
  players.swicher->SwichHaptic(true);
  EXPECT_FALSE(players.haptic->canPlay);
  EXPECT_EQ(button->onClick.listenerCount(), 1u) << "the click sound only";
}

TEST_F(SwitchTest, SoundObjectsSwitchInArrayOrderSkippingOthers) {
  engine.BuildTree([&] {
    auto& manager = engine.CreateGameObject("Manager");
    manager.AddComponent<GameProperties>();
    auto& s = manager.AddComponent<ASMRSwicher>();
    auto& b = engine.CreateGameObject("B");
    b.AddComponent<RecordingPlayer>();
    auto& plain = engine.CreateGameObject("Plain");
    auto& a = engine.CreateGameObject("A");
    a.AddComponent<RecordingPlayer>();
    // Plain has no ISwichSound and the third entry is null; both have to be passed over without
    // ending the walk, so that A is still reached.
    s.soundObjects = {&b, &plain, nullptr, &a};
  });
  engine.RunFrames(1, testing::kStep);
  EXPECT_EQ(g_switched, (std::vector<std::string>{"B on", "A on"}));
  // The log is not cleared, so the expected list grows from two entries to four.
  engine.FindObjectOfType<ASMRSwicher>()->SwichSound(false);
  EXPECT_EQ(g_switched, (std::vector<std::string>{"B on", "A on", "B off", "A off"}));
  engine.FindObjectOfType<ASMRSwicher>()->SwichHaptic(true);  // no haptic player: nothing to switch
}

}  // namespace
}  // namespace cubedig
