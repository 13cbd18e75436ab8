#pragma once
// A headless game world for the level and arm tests: an engine with
// physics and virtual input, a fresh save directory, the game manager and
// progress counter, and small pictures painted in memory.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Texture.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Preloader.h"
#include "game/level/LevelPreset.h"
#include "game/level/LevelWall.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig::testing {

// An 800 x 800 picture; cells (x, y) for which `opaque` says yes get a
// colour, the rest stay transparent. Rows count from the bottom.
inline std::shared_ptr<engine::Texture> Picture(const std::function<bool(int, int)>& opaque,
                                                engine::Color c = engine::Color(0.8f, 0.3f, 0.2f)) {
  auto t = std::make_shared<engine::Texture>(800, 800, engine::Color::Clear());
  auto& px = t->MutablePixels();
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 800; ++x)
      if (opaque(x / 10, y / 10)) {
        uint8_t* p = &px[(static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 4];
        p[0] = static_cast<uint8_t>(c.r * 255);
        p[1] = static_cast<uint8_t>(c.g * 255);
        p[2] = static_cast<uint8_t>(c.b * 255);
        p[3] = 255;
      }
  return t;
}
inline std::shared_ptr<engine::Texture> FullPicture() {
  return Picture([](int, int) { return true; });
}

inline LevelPresetRef Preset(const std::string& name, std::shared_ptr<engine::Texture> picture = nullptr,
                             float difficulty = 1.0f, LevelPosType type = LevelPosType::Right) {
  return MakeLevelPreset(name, picture ? picture : FullPicture(), type, difficulty);
}

class World : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    physics = &e.AddSystem<engine::PhysicsSystem>();
    input = &e.AddSystem<engine::InputSystem>();
    e.RegisterScene("GamePlay", [](engine::Scene&) {});
    e.LoadSceneImmediate("GamePlay");
  }
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  GameManager& AddGameManager() {
    engine::GameObject& go = e.CreateGameObject("GameManager");
    gm = &go.AddComponent<GameManager>();
    progress = &go.AddComponent<Progress>();
    return *gm;
  }

  // The wall with the given main list, brought alive (its Start generates).
  MapCreatorEditor& AddWall(LevelPresetSet presets) {
    auto shared = std::make_shared<LevelPresetSet>(std::move(presets));
    engine::GameObject& root = e.Instantiate(LevelWall::Prefab(shared));
    wall = root.GetComponent<MapCreatorEditor>();
    return *wall;
  }

  void Steps(int n) { e.RunFrames(n, e.time().FixedDeltaTime()); }

  TempDataDir data;
  engine::Engine e{7};
  engine::PhysicsSystem* physics = nullptr;
  engine::InputSystem* input = nullptr;
  GameManager* gm = nullptr;
  Progress* progress = nullptr;
  MapCreatorEditor* wall = nullptr;
};

}  // namespace cubedig::testing
