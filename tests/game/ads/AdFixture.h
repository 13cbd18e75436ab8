#pragma once
// A headless engine for the ad layer: the platform's ad bridge (which
// records calls on desktop), player 0's input, a fresh data directory and
// a calendar clock put where each test wants it, in the zone it wants.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AndroidBridge.h"
#include "game/ads/ADManager.h"
#include "game/ads/AddADManager.h"
#include "game/foundation/Preloader.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig::testing {

inline constexpr float kAdDt = 1.0f / 60.0f;

class AdFixture : public ::testing::Test {
 protected:
  AdFixture() {
    engine::Log::SetQuiet(true);
    Preloader::ResetFeatureConfiguration();
    AddADManager::ResetProcessFlags();
    input = &engine.AddSystem<engine::InputSystem>();
    bridge = &engine.AddSystem<engine::AndroidBridge>();
    engine.RegisterScene("Ads", [](engine::Scene&) {});
    engine.LoadSceneImmediate("Ads");
    AtUtc8("2024-05-08T10:00:00");  // a Wednesday
  }
  ~AdFixture() override {
    engine.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  // Sets the calendar clock to a local time of a zone `offsetMinutes` east of UTC.
  void At(const char* local, int offsetMinutes) {
    engine.wallClock().SetUtcOffsetMinutes(offsetMinutes);
    auto civil = engine::WallClock::ParseCivil(local);
    ASSERT_TRUE(civil) << local;
    engine.wallClock().Set(engine::WallClock::FromCivil(*civil, offsetMinutes));
  }
  void AtUtc8(const char* local) { At(local, 8 * 60); }

  ADManager& Scheduler(BlackADType mode) {
    engine::GameObject& go = engine.CreateGameObject("ADManager");
    ADManager& m = go.AddComponent<ADManager>();
    m.blackADType = mode;
    return m;
  }

  size_t Calls(const std::string& method) const {
    size_t n = 0;
    for (const auto& c : bridge->calls()) n += c.method == method;
    return n;
  }

  engine::Engine engine;
  engine::InputSystem* input = nullptr;
  engine::AndroidBridge* bridge = nullptr;
  TempDataDir data;
};

}  // namespace cubedig::testing
