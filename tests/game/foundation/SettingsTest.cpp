/*
 * Runs the player settings through a small engine with an audio system and a "Game" scene, and
 * checks that they reach the saved keys, the listener volume and the screen. The fixture only
 * registers the scene, so a test can store preferences first and then load it to see how the
 * components start from them. After one tick, the tests switch settings through GameProperties and
 * compare the stored values with the engine's state.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/GameProperties.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/ResolutionManager.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class Settings : public ::testing::Test {
 protected:
  // The lambda fills props when the scene is built, so props is null until a test loads "Game".
  Settings() {
    engine::Log::SetQuiet(true);
    audio = &engine.AddSystem<engine::AudioSystem>();
    engine.RegisterScene("Game", [this](engine::Scene& s) {
      engine::Engine& e = s.engine();
      e.BuildTree([&] {
        auto& rm = e.CreateGameObject("ResolutionManager").AddComponent<ResolutionManager>();
        // The cycling test relies on these three entries and on their order.
        rm.resolutions = {{"1920x1080", {1920, 1080}}, {"1680x1050", {1680, 1050}}, {"1280x800", {1280, 800}}};
        props = &e.CreateGameObject("Manager").AddComponent<GameProperties>();
      });
    });
  }
  // Declared before the engine, so it is constructed first and destroyed last; the store has its
  // temporary directory for the engine's whole life.
  testing::TempDataDir dir;
  engine::Engine engine;
  engine::AudioSystem* audio = nullptr;
  GameProperties* props = nullptr;
};

TEST_F(Settings, FreshSaveHasEverySwitchOnAndFullVolume) {
  // Starting from another volume shows that the 1.0 expected below was applied by loading the
  // scene.
  audio->SetListenerVolume(0.3f);
  engine.LoadSceneImmediate("Game");
  engine.Tick(kDt);
  EXPECT_TRUE(props->IsSoundEnable());
  EXPECT_TRUE(props->IsSfxEnable());
  EXPECT_TRUE(props->IsHapticEnable());
  EXPECT_TRUE(props->IsFullScreen());
  EXPECT_EQ(props->GetResolution(), "1920x1080");
  EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
  EXPECT_EQ(engine.screen().vSyncCount(), 1);
}

TEST_F(Settings, StoredSfxZeroStartsSilentAndSwitchingRestoresVolume) {
  // Has to be stored before the scene loads, since the test is about the volume chosen at start.
  PlatformPrefs::SetInt("Sfx", 0);
  engine.LoadSceneImmediate("Game");
  engine.Tick(kDt);
  EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);
  props->SetSfxEnable(true);
  EXPECT_EQ(PlatformPrefs::GetInt("Sfx", -1), 1);
  EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
  props->SetSoundEnable(false);
  props->SetHapticEnable(false);
  EXPECT_EQ(PlatformPrefs::GetInt("Sound", -1), 0);
  EXPECT_EQ(PlatformPrefs::GetInt("Haptic", -1), 0);
  EXPECT_FALSE(props->IsSoundEnable());
  // Written past the setter, to plant a value other than 0 or 1.
  PlatformPrefs::SetInt("Sound", 2);
  EXPECT_FALSE(props->IsSoundEnable()) << "only 1 means on";
}

TEST_F(Settings, ResolutionCyclesInListOrderAndAppliesToTheScreen) {
  engine.LoadSceneImmediate("Game");
  engine.Tick(kDt);
  int changes = 0;
  const auto token = ResolutionManager::OnResolutionChange().Subscribe([&] { ++changes; });
  props->SetNextResolution();
  EXPECT_EQ(props->GetResolution(), "1680x1050");
  EXPECT_EQ(engine.screen().width(), 1680);
  EXPECT_EQ(engine.screen().height(), 1050);
  EXPECT_TRUE(engine.screen().fullScreen());
  props->SetNextResolution();
  props->SetNextResolution();
  EXPECT_EQ(props->GetResolution(), "1920x1080") << "wraps from the last to the first";
  // Planted directly under the key GameProperties reads; the spelling has to match exactly.
  PlatformPrefs::SetString("RESOLTION_KEY", "800x600");
  props->SetNextResolution();
  EXPECT_EQ(props->GetResolution(), "1920x1080") << "an unknown name cycles to the first";
  props->SetFullScreen(false);
  EXPECT_FALSE(engine.screen().fullScreen());
  EXPECT_EQ(engine.screen().width(), 1920);
  // Three steps through the list, one from the unknown name and one from SetFullScreen.
  EXPECT_EQ(changes, 5);
  ResolutionManager* rm = ResolutionManager::Instance();
  ASSERT_NE(rm, nullptr);
  EXPECT_EQ(rm->GetResolution("nope"), (ResolutionAspect{1920, 1080}));
  // Fullscreen was switched off above, so the true expected next has to come from this call.
  rm->SetResolution({1280, 800}, true);
  EXPECT_TRUE(engine.screen().fullScreen()) << "the handheld is always fullscreen";
  // The event is reached through a static call and the handler holds a reference to the local
  // counter, so it must not stay subscribed after the test returns.
  ResolutionManager::OnResolutionChange().Unsubscribe(token);
}

TEST(ResolutionList, OffersTheDesktopSizesAndTheDefault) {
  std::vector<std::string> names;
  for (const auto& r : ResolutionManager::DefaultResolutions()) names.push_back(r.resolutionName);
  for (const char* must : {"1920x1080", "1680x1050", "1280x800", "1280x720", "2560x1440"})
    EXPECT_NE(std::find(names.begin(), names.end(), must), names.end()) << must;
  // An unknown stored name cycles to the first entry, so the default has to stand at the front.
  EXPECT_EQ(names.front(), ResolutionManager::DefaultResolutionKey);
}

}  // namespace
}  // namespace cubedig
