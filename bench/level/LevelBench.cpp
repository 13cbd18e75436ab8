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

// A disc on a transparent ground, about 60% of the cells: a picture with a
// silhouette, as the levels have.
std::shared_ptr<engine::Texture> DiscPicture() {
  auto t = std::make_shared<engine::Texture>(800, 800, engine::Color::Clear());
  auto& px = t->MutablePixels();
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 800; ++x)
      if ((x - 400) * (x - 400) + (y - 400) * (y - 400) < 350 * 350) {
        uint8_t* p = &px[(static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 4];
        p[0] = 200;
        p[1] = 90;
        p[2] = 40;
        p[3] = 255;
      }
  return t;
}

// Going from one picture to another, each iteration the other one: cubes
// are shown and hidden and their UVs change, as on every new level.
void BM_GenerateLevelNextPicture(benchmark::State& state) {
  Scene s;
  const LevelPresetRef pictures[2] = {MakeLevelPreset("disc", DiscPicture()), MakeLevelPreset("full", FullPicture())};
  int i = 0;
  for (auto _ : state) {
    s.wall->LevelChosen(i, pictures[i % 2]);
    ++i;
  }
  state.counters["cubes"] = static_cast<double>(s.wall->Map()->blocks.size());
}
BENCHMARK(BM_GenerateLevelNextPicture)->Unit(benchmark::kMillisecond);

// The head sweeps the wall at full power; each iteration is one fixed step
// (arm velocity, knock-loose rolls, the physics world and its triggers).
// The argument caps the loose cubes in play, as the selling zone does by
// taking the oldest away.
void BM_DigStep(benchmark::State& state) {
  Scene s;
  const size_t cap = static_cast<size_t>(state.range(0));
  s.gm->events().OnGameStart.Invoke();
  s.head->SetKinematic(false);
  s.gm->state().canMove = true;
  auto& vi = s.input->virtualInput();
  vi.Hold(engine::InputAction::Down, true);
  vi.Hold(engine::InputAction::Left, true);
  s.e.RunFrames(60, 0.02f);  // into the wall
  std::vector<engine::GameObject*> loose;
  int64_t steps = 0;
  double inPlay = 0;
  for (auto _ : state) {
    if (steps % 100 == 0) {
      const bool right = (steps / 100) % 2 == 0;
      vi.Hold(engine::InputAction::Right, right);
      vi.Hold(engine::InputAction::Left, !right);
    }
    s.e.Tick(0.02f);
    ++steps;
    state.PauseTiming();
    loose.clear();
    for (engine::Transform* c : s.wall->_parent->children())
      if (c->gameObject().activeSelf() && c->gameObject().CompareTag("Player")) loose.push_back(&c->gameObject());
    for (size_t i = cap; i < loose.size(); ++i) loose[i - cap]->SetActive(false);
    inPlay += static_cast<double>(std::min(loose.size(), cap));
    if (s.progress->currentCount < 1500) s.wall->GenerateLevel();
    state.ResumeTiming();
  }
  state.counters["loose"] = inPlay / static_cast<double>(std::max<int64_t>(1, steps));
}
BENCHMARK(BM_DigStep)->Unit(benchmark::kMillisecond)->Arg(200)->Arg(1000)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
