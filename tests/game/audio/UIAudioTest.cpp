/*
 * Checks that UIAudio finds the tagged buttons under its canvases, plays a clip when they are
 * pressed, and asks for a vibration off Android. BuildCanvas sets up the whole scene and runs one
 * step, after which the list of buttons is fixed. Tests then press buttons and count voices and
 * rumble requests. The platform flag must be set before BuildCanvas, while the sound switch and
 * the haptic getter can change later and still affect the next click.
 */
#include "game/audio/UIAudio.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/audio/ControllerVibrations.h"
#include "game/audio/GameplayHaptic.h"
#include "tests/game/audio/AudioFixture.h"

namespace cubedig {
namespace {

using testing::SilentClip;

class UIAudioTest : public testing::AudioFixture {
 protected:
  // A null parent puts the button at the top of the scene, outside the canvas tree.
  engine::Button& AddButton(const std::string& name, engine::Transform* parent, bool tagged) {
    auto& go = engine.CreateGameObject(name, parent);
    if (tagged) go.SetTag("Button");
    return go.AddComponent<engine::Button>();
  }

  // A canvas whose root is itself a tagged button, with a tagged child, an
  // untagged child, a tagged grandchild and an inactive tagged one; and a
  // tagged button outside every canvas.
  void BuildCanvas() {
    engine.BuildTree([&] {
      auto& root = engine.CreateGameObject("Canvas");
      root.SetTag("Button");
      rootButton = &root.AddComponent<engine::Button>();
      play = &AddButton("Play", &root.transform(), true);
      plain = &AddButton("Plain", &root.transform(), false);
      deep = &AddButton("Deep", &plain->transform(), true);
      hidden = &AddButton("Hidden", &root.transform(), true);
      hidden->gameObject().SetActive(false);
      outside = &AddButton("Outside", nullptr, true);

      auto& uiGo = engine.CreateGameObject("UIAudio");
      auto& source = uiGo.AddComponent<engine::AudioSource>();
      // Both flags are set to true on purpose, so that finding them false later proves that
      // UIAudio cleared them.
      source.loop = true;
      source.playOnAwake = true;
      ui = &uiGo.AddComponent<UIAudio>();
      ui->_button = SilentClip("button", 0.25f);
      ui->_lostFuel = SilentClip("lostFuel", 0.25f);
      ui->_upgrade = SilentClip("upgrade", 0.25f);
      ui->_win = SilentClip("win", 0.25f);
      ui->_coinAppear = SilentClip("coinAppear", 0.25f);
      ui->_buildingUpgrade = SilentClip("buildingUpgrade", 0.25f);
      ui->_milestone = SilentClip("milestone", 0.25f);
      // The null entry checks that an empty canvas slot is skipped.
      ui->_canvases = {&root, nullptr};

      auto& manager = engine.CreateGameObject("Manager");
      manager.AddComponent<ControllerVibrations>();
      haptic = &manager.AddComponent<GameplayHaptic>();
      // No switcher exists in this scene, so the haptic player has to be switched on by hand.
      haptic->HapticOn();
    });
    ui->gameManagerHaptic = [this] { return haptic; };
    Step();
  }

  engine::Button *rootButton = nullptr, *play = nullptr, *plain = nullptr, *deep = nullptr, *hidden = nullptr,
                 *outside = nullptr;
  UIAudio* ui = nullptr;
  GameplayHaptic* haptic = nullptr;
};

TEST_F(UIAudioTest, TaggedButtonsBelowTheCanvasesClickBreadthFirst) {
  BuildCanvas();
  // Level by level the order is root, Play, Hidden, then Deep. Going depth first would put Deep
  // before Hidden. Plain is left out for lack of a tag, yet the search still goes through it to
  // Deep, and being inactive does not exclude Hidden.
  ASSERT_EQ(ui->soundButtons().size(), 4u);
  EXPECT_EQ(ui->soundButtons()[0], rootButton);
  EXPECT_EQ(ui->soundButtons()[1], play);
  EXPECT_EQ(ui->soundButtons()[2], hidden);
  EXPECT_EQ(ui->soundButtons()[3], deep);
  EXPECT_FALSE(ui->audioSource->loop);
  EXPECT_FALSE(ui->audioSource->playOnAwake);

  ui->SoundOn();
  struct Case {
    engine::Button* button;
    int voices;
  } cases[] = {{rootButton, 1}, {play, 1}, {deep, 1}, {plain, 0}, {outside, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->gameObject().name());
    c.button->Press();
    EXPECT_EQ(Voices(), c.voices);
    // The clips last 16 steps, so 20 steps end the click and the next case starts from zero
    // voices.
    Step(20);
    EXPECT_EQ(Voices(), 0);
  }
  // Clicks overlap freely.
  play->Press();
  play->Press();
  deep->Press();
  EXPECT_EQ(Voices(), 3);
}

TEST_F(UIAudioTest, ButtonsCreatedLaterStaySilent) {
  BuildCanvas();
  ui->SoundOn();
  // Tagged and under the canvas, but created after the buttons were collected, so it gets no
  // listener.
  engine::Button& late = AddButton("Late", &rootButton->transform(), true);
  late.Press();
  EXPECT_EQ(Voices(), 0);
  EXPECT_EQ(late.onClick.listenerCount(), 0u);
}

TEST_F(UIAudioTest, ClicksVibrateOffAndroidOnly) {
  BuildCanvas();
  ui->SoundOn();
  // One listener plays the sound and the other asks for the vibration.
  EXPECT_EQ(play->onClick.listenerCount(), 2u);
  play->Press();
  ASSERT_EQ(Rumble().size(), 1u) << "the Button request plays a selection pulse";
  EXPECT_FLOAT_EQ(Rumble()[0].seconds, ControllerVibrations::LightDuration);

  ui->gameManagerHaptic = [] { return static_cast<GameplayHaptic*>(nullptr); };  // no game manager
  // Lets the first 0.1 s pulse run out (20 steps are 0.3125 s), so a pulse still running cannot be
  // why no second one appears.
  Step(20);
  play->Press();
  EXPECT_EQ(Rumble().size(), 1u);
}

TEST_F(UIAudioTest, OnAndroidButtonsOnlyClick) {
  // Set before the build because the vibration listener is left out while the buttons are being
  // hooked up.
  RuntimePlatform::SetAndroid(true);
  BuildCanvas();
  ui->SoundOn();
  EXPECT_EQ(play->onClick.listenerCount(), 1u);
  play->Press();
  EXPECT_EQ(Voices(), 1);
  EXPECT_TRUE(Rumble().empty());
}

TEST_F(UIAudioTest, EachKindPlaysItsClipOnceAndNothingWhileOff) {
  BuildCanvas();
  struct Case {
    UISoundType kind;
    engine::AudioClipPtr clip;
  } cases[] = {{UISoundType::Button, ui->_button},         {UISoundType::Upgrade, ui->_upgrade},
               {UISoundType::LostFuel, ui->_lostFuel},     {UISoundType::Win, ui->_win},
               {UISoundType::CoinAppear, ui->_coinAppear}, {UISoundType::BuildingUpgrade, ui->_buildingUpgrade},
               {UISoundType::Milestone, ui->_milestone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Switching off and on again for each kind shows that a refused request is dropped and does
    // not sound later.
    ui->SoundOff();
    ui->PlaySound(c.kind);
    EXPECT_EQ(Voices(), 0);
    ui->SoundOn();
    ui->PlaySound(c.kind);
    EXPECT_EQ(Voices(), 1);
    Step(20);
    EXPECT_EQ(Voices(), 0) << "played once";
  }
  // A value outside the listed kinds must play nothing even though the sound is on.
  ui->PlaySound(static_cast<UISoundType>(9));
  EXPECT_EQ(Voices(), 0);
  ui->SoundOff();
  play->Press();
  ui->PlayButtonSound();
  EXPECT_EQ(Voices(), 0);
  // The single pulse comes from Press; PlaySound and PlayButtonSound ask for none.
  EXPECT_EQ(Rumble().size(), 1u) << "the click's vibration does not depend on the sound switch";
}

TEST_F(UIAudioTest, DestroyedPlayerLeavesTheButtonsClean) {
  BuildCanvas();
  engine.DestroyImmediate(&ui->gameObject());
  // Both listeners must go with the player, as they would otherwise call into a destroyed object.
  EXPECT_EQ(play->onClick.listenerCount(), 0u);
  play->Press();  // must not reach the destroyed player
  EXPECT_EQ(Voices(), 0);
}

}  // namespace
}  // namespace cubedig
