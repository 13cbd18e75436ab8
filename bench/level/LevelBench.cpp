// Generating a level from a full picture, and one physics step of the wall,
// the arm and the head digging into a full wall.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/excavator/ArmTemplates.h"
#include "game/excavator/Control.h"
#include "game/excavator/Head.h"
#include "game/excavator/InputController.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SteamSaveable.h"
#include "game/level/LevelWall.h"
#include "game/level/Map.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"

#include <filesystem>

namespace {

using namespace cubedig;

std::shared_ptr<engine::Texture> FullPicture() {
  auto t = std::make_shared<engine::Texture>(800, 800, engine::Color(0.7f, 0.4f, 0.2f, 1.0f));
  return t;
}

struct Scene {
  engine::Engine e{3};
  engine::InputSystem* input = nullptr;
  GameManager* gm = nullptr;
  Progress* progress = nullptr;
  MapCreatorEditor* wall = nullptr;
  Upgrade* upgrade = nullptr;
  Head* head = nullptr;

  Scene() {
    engine::Log::SetQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "cubedig-level-bench";
    std::filesystem::create_directories(dir);
    SteamSaveable::SetDataDirectory(dir.string());
    PlatformPrefs::SetInt("Level", 0);
    PlatformPrefs::SetInt("Power", 15);
    PlatformPrefs::SetInt("Long", 9);
    auto& physics = e.AddSystem<engine::PhysicsSystem>();
    physics.SetSolverIterations(2);
    input = &e.AddSystem<engine::InputSystem>();
    e.RegisterScene("GamePlay", [](engine::Scene&) {});
    e.LoadSceneImmediate("GamePlay");
    engine::GameObject& go = e.CreateGameObject("GameManager");
    gm = &go.AddComponent<GameManager>();
    progress = &go.AddComponent<Progress>();
    go.AddComponent<Control>();
    upgrade = &go.AddComponent<Upgrade>();
    ArmTemplates::Configure(*upgrade);
    upgrade->_stickPosition = {4.5f, 0.5f, 0.0f};
    e.CreateGameObject("Input").AddComponent<InputController>();
    engine::GameObject& floor = e.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>(engine::Vec3(40.0f, 1.0f, 4.0f));
    auto presets = std::make_shared<LevelPresetSet>();
    presets->main.push_back(MakeLevelPreset("full", FullPicture()));
    wall = e.Instantiate(LevelWall::Prefab(presets)).GetComponent<MapCreatorEditor>();
    e.RunFrames(1, 0.02f);
    upgrade->UpdateAllStage();
    e.RunFrames(1, 0.02f);
    head = upgrade->PlayerHead();
  }
};

void BM_GenerateLevel(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.wall->GenerateLevel();
  state.counters["cubes"] = static_cast<double>(s.wall->Map()->blocks.size());
}
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);

// The head sweeps the wall at full power; each iteration is one fixed step
// (arm velocity, knock-loose rolls, the physics world and its triggers).
void BM_DigStep(benchmark::State& state) {
  Scene s;
  s.gm->OnGameStart.Invoke();
  s.head->SetKinematic(false);
  s.gm->canMove = true;
  auto& vi = s.input->virtualInput();
  vi.Hold(engine::InputAction::Down, true);
  vi.Hold(engine::InputAction::Left, true);
  s.e.RunFrames(60, 0.02f);  // into the wall
  int64_t steps = 0;
  for (auto _ : state) {
    if (steps % 100 == 0) {
      const bool right = (steps / 100) % 2 == 0;
      vi.Hold(engine::InputAction::Right, right);
      vi.Hold(engine::InputAction::Left, !right);
    }
    s.e.Tick(0.02f);
    ++steps;
    if (s.progress->currentCount < 600) {
      state.PauseTiming();
      s.wall->GenerateLevel();
      state.ResumeTiming();
    }
  }
  state.counters["loose"] = static_cast<double>(6390 - s.progress->currentCount);
}
BENCHMARK(BM_DigStep)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
