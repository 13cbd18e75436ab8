// One fixed step of the real "GamePlay" scene while a run is under way:
// the scene the game loads (wall, arm, head, belts, selling tray, coins,
// interface, game manager), started with the run's play button, the head
// steered into the wall through the virtual stick, fuel topped up so the
// run never ends.
//
// BM_GamePlayStep/N keeps about N loose cubes in play. The selling tray
// takes most cubes away within a second of their fall, so the head alone
// never gets near N: while fewer are in play, intact cubes next to the head
// are knocked loose exactly as the head does it (out of the wall, a light
// body, an impulse), and the wall's sold cubes are put back when it runs
// low. When more than N are in play the oldest are taken out, as selling
// does. BM_GamePlayNatural/0 is normal play: no cap and no extra digging;
// it reports how many loose cubes stay in play and awake.
//
// Timed: only the fixed step (every FixedUpdate, the physics world with its
// trigger callbacks, the fixed-step routines), by a probe that runs first
// in the scene's FixedUpdate and Update lists; frames are 0.02 s, one fixed
// step each. Reported: mean (the benchmark's time), median and p95.
// BM_GamePlayStrike/0 is normal play with the diggers of the boosters at
// work: a missile strike every six seconds and an owned drone always out.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/boosters/DroneManager.h"
#include "game/boosters/MissileLauncher.h"
#include "game/excavator/Head.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SteamSaveable.h"
#include "game/level/Map.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "game/duel/DuelModeManager.h"
#include "game/duel/UpgradeOption.h"
#include "game/duel/UpgradeSelectionArea.h"
#include "game/scenes/DuelGameScene.h"
#include "game/scenes/GamePlayScene.h"

namespace {

using namespace cubedig;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 0.02f;

// Runs first in the FixedUpdate list and first in the Update list: the
// time between the two is the frame's fixed step.
class StepProbe : public engine::Component {
 public:
  void FixedUpdate() override {
    if (!inStep_) {
      inStep_ = true;
      start_ = Clock::now();
      firstStep_ = time().FixedStepCount();
    }
  }
  void Update() override {
    if (!inStep_) {
      last_ = 0.0;
      steps_ = 0;
      return;
    }
    inStep_ = false;
    steps_ = time().FixedStepCount() - firstStep_ + 1;
    last_ = std::chrono::duration<double>(Clock::now() - start_).count();
  }
  // Seconds of fixed step in the last frame, and how many steps it held.
  double last() const { return last_; }
  int64_t steps() const { return steps_; }

 private:
  bool inStep_ = false;
  Clock::time_point start_;
  int64_t firstStep_ = 0;
  double last_ = 0.0;
  int64_t steps_ = 0;
};

bool Intact(const engine::GameObject& go) { return go.CompareTag("Finish") || go.CompareTag("Gem"); }
bool Loose(const engine::GameObject& go) { return go.CompareTag("Player") || go.CompareTag("GemCollected"); }

std::shared_ptr<const GamePlayContent> Content() {
  static std::shared_ptr<const GamePlayContent> content = [] {
    auto c = std::make_shared<GamePlayContent>();
    std::string error;
    if (!LoadGamePlayContent(*c, error)) {
      std::fprintf(stderr, "gameplay bench: %s\n", error.c_str());
      std::exit(1);
    }
    return c;
  }();
  return content;
}

struct Game {
  engine::Engine e{7};
  engine::InputSystem* input = nullptr;
  StepProbe* probe = nullptr;
  GameManager* gm = nullptr;
  Upgrade* upgrade = nullptr;
  Head* head = nullptr;
  Oil* oil = nullptr;
  Map* map = nullptr;
  // Wall cubes live as long as the scene, so plain pointers do.
  std::deque<engine::GameObject*> loose;           // oldest first
  std::unordered_set<engine::GameObject*> queued;  // what `loose` holds
  int64_t frames = 0;
  const bool trace = std::getenv("CUBEDIG_BENCH_TRACE") != nullptr;

  explicit Game(bool diggers = false) {
    engine::Log::SetQuiet(true);
    Preloader::ResetFeatureConfiguration();
    const auto dir = std::filesystem::temp_directory_path() / "cubedig-gameplay-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SteamSaveable::SetDataDirectory(dir.string());
    // A player some levels in: a long arm, a strong and large head. Not the
    // first launch, so no onboarding run.
    PlatformPrefs::SetInt("First", 1);
    PlatformPrefs::SetInt("Level", 3);
    PlatformPrefs::SetInt("Long", 7);
    PlatformPrefs::SetInt("Power", 15);
    PlatformPrefs::SetInt("Size", 8);
    PlatformPrefs::SetInt("Oil", 10);
    if (diggers) {
      Preloader::ShopConfig.DrillingDrone = true;
      PlatformPrefs::SetInt("Unlocked_DRONE", 3);
    }

    // The systems of a headless game, in the application's order.
    input = &e.AddSystem<engine::InputSystem>(nullptr, false);
    e.AddSystem<engine::AudioSystem>(engine::AudioSystem::Output::Null);
    e.AddSystem<engine::PhysicsSystem>();
    engine::RendererOptions ro;
    ro.backend = engine::RenderBackendKind::Null;
    ro.buildFramesWithoutPixels = false;
    engine::Renderer* renderer = engine::Renderer::Install(e, ro);
    engine::InstallInterfaceBridge(e, renderer, nullptr);

    engine::GameObject& probeGo = e.CreateGameObject("StepProbe");
    e.DontDestroyOnLoad(probeGo);
    probe = &probeGo.AddComponent<StepProbe>();

    RegisterGamePlayScene(e, Content());
    e.LoadSceneImmediate("GamePlay");
    StartRun();
  }

  engine::Button* Button(const std::string& name) {
    for (engine::Button* b : e.FindObjectsOfType<engine::Button>(true))
      if (b->gameObject().name() == name && b->enabled() && b->gameObject().activeInHierarchy() && b->IsInteractable())
        return b;
    return nullptr;
  }

  // The menu settles, then the run's play button, as the bot presses it.
  void StartRun() {
    for (int i = 0; i < 600; ++i) {
      e.Tick(kFrame);
      gm = GameManager::Instance();
      if (!gm || gm->state().canMove) continue;
      if (engine::Button* play = Button("PlayButton")) {
        play->Press();
        break;
      }
    }
    for (int i = 0; i < 10 && !(gm && gm->state().canMove); ++i) e.Tick(kFrame);
    if (!gm || !gm->state().canMove) {
      std::fprintf(stderr, "gameplay bench: the run did not start\n");
      std::exit(1);
    }
    upgrade = gm->GetComponent<Upgrade>();
    head = upgrade ? upgrade->PlayerHead() : nullptr;
    oil = gm->state().currentOilUI.Get();
    MapCreatorEditor* generator = e.FindObjectOfType<MapCreatorEditor>();
    map = generator ? generator->Map() : nullptr;
    if (!head || !oil || !map) {
      std::fprintf(stderr, "gameplay bench: the scene has no head, fuel gauge or wall\n");
      std::exit(1);
    }
  }

  engine::Vec3 HeadPosition() const { return head->transform().position(); }

  // A slow sweep over the wall within the arm's reach: the stick points the
  // head at a target that travels back and forth and up and down.
  void Steer() {
    const double t = static_cast<double>(frames) * kFrame;
    engine::GameObject* arm = upgrade->_currentStick.Get();
    const engine::Vec3 base = arm ? arm->transform().position() : HeadPosition();
    const float x = static_cast<float>(std::sin(t * 0.45)) * 3.6f;
    const float y = 4.6f + static_cast<float>(std::sin(t * 0.17)) * 3.6f;
    engine::Vec3 target(x, y, 0.0f);
    // Keep the target where the arm can go; the sweep still covers the wall.
    const engine::Vec3 d = target - base;
    const float reach = 6.0f;
    const float len = std::hypot(d.x, d.y);
    if (len > reach) target = base + d * (reach / len);
    const engine::Vec3 h = HeadPosition();
    engine::Vec2 stick(target.x - h.x, target.y - h.y);
    const float n = std::hypot(stick.x, stick.y);
    stick = n > 0.3f ? stick * (1.0f / n) : stick * (1.0f / 0.3f);
    input->virtualInput().SetStick(stick);
  }

  // The run never ends: fuel and the progress bar are topped up.
  void KeepRunGoing() {
    if (oil->OilValue() < 20.0f) oil->AddOil(1000);
    if (Progress* p = Progress::Instance(); p && p->FillAmount() > 0.8f) p->ResetCount();
  }

  void TrackLoose() {
    for (auto it = loose.begin(); it != loose.end();) {
      engine::GameObject* go = *it;
      if (go->activeSelf() && Loose(*go)) {
        ++it;
        continue;
      }
      queued.erase(go);
      it = loose.erase(it);
    }
    // Cubes new this step join at the back, in wall order: close enough to
    // the order they broke loose in.
    for (engine::Transform* c : map->blocks) {
      engine::GameObject& go = c->gameObject();
      if (go.activeSelf() && Loose(go) && queued.insert(&go).second) loose.push_back(&go);
    }
  }

  size_t InPlay() const { return loose.size(); }

  size_t Awake() const {
    size_t n = 0;
    for (engine::GameObject* go : loose)
      if (auto* rb = go->GetComponent<engine::Rigidbody>(); rb && !rb->IsSleeping()) ++n;
    return n;
  }

  // Holds about `target` loose cubes in play.
  void Hold(size_t target) {
    while (loose.size() > target) {
      engine::GameObject* go = loose.front();
      go->SetActive(false);
      queued.erase(go);
      loose.pop_front();
    }
    if (loose.size() >= target) return;
    // Knock loose the intact cubes nearest the head, a few per step, the way
    // a head that large and strong would.
    const size_t want = std::min<size_t>(target - loose.size(), std::max<size_t>(2, target / 25));
    const engine::Vec3 h = HeadPosition();
    std::vector<std::pair<float, engine::GameObject*>> near;
    for (engine::Transform* c : map->blocks) {
      engine::GameObject& go = c->gameObject();
      if (!go.activeSelf() || !Intact(go)) continue;
      const engine::Vec3 p = c->position();
      near.emplace_back((p.x - h.x) * (p.x - h.x) + (p.y - h.y) * (p.y - h.y), &go);
    }
    if (near.size() < 600) RestoreWall();
    const size_t k = std::min(want, near.size());
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(k), near.end());
    for (size_t i = 0; i < k; ++i)
      if (auto* col = near[i].second->GetComponent<engine::Collider>()) {
        head->AddPhysics(*col);
        if (Progress* p = Progress::Instance()) p->KillBlock();
        if (queued.insert(near[i].second).second) loose.push_back(near[i].second);
      }
  }

  // Sold cubes go back into the wall at their rest poses, as a new run
  // would put them; cubes still in play stay loose.
  void RestoreWall() {
    for (size_t i = 0; i < map->blocks.size() && i < map->blocksPoses.size(); ++i) {
      engine::GameObject& go = map->blocks[i]->gameObject();
      if (go.activeSelf()) continue;
      map->blocks[i]->SetLocalPosition(map->blocksPoses[i]);
      go.SetActive(true);
      go.SetTag("Finish");
      if (auto* body = go.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    }
  }

  // Where the loose cubes are (CUBEDIG_BENCH_TRACE=1): height bands of
  // 1.5 m from the floor up, how many lie beyond the tray, how many are
  // slow.
  void Trace() const {
    const engine::Vec3 h = HeadPosition();
    int bands[6] = {0, 0, 0, 0, 0, 0};
    int outside = 0, slow = 0;
    for (engine::GameObject* go : loose) {
      const engine::Vec3 p = go->transform().position();
      ++bands[std::clamp(static_cast<int>(p.y / 1.5f), 0, 5)];
      if (std::fabs(p.x) > 4.2f) ++outside;
      if (auto* rb = go->GetComponent<engine::Rigidbody>(); rb && glm::length(rb->velocity()) < 0.3f) ++slow;
    }
    std::fprintf(stderr,
                 "frame %lld head (%.2f %.2f) touching %zu loose %zu awake %zu step %.3f ms | bands %d %d %d %d %d %d "
                 "beyond the tray %d slow %d\n",
                 static_cast<long long>(frames), h.x, h.y, head->_colliders.size(), InPlay(), Awake(),
                 probe->last() * 1e3, bands[0], bands[1], bands[2], bands[3], bands[4], bands[5], outside, slow);
  }

  // One frame; returns the seconds of its fixed step.
  double Frame() {
    KeepRunGoing();
    Steer();
    e.Tick(kFrame);
    ++frames;
    TrackLoose();
    if (trace && frames % 50 == 0) Trace();
    return probe->steps() == 1 ? probe->last() : -1.0;
  }
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

// Times one fixed step per iteration and reports its median and p95 with
// the cubes in play; `between` runs untimed after each step.
template <typename Between>
void Measure(benchmark::State& state, Game& g, Between between) {
  std::vector<double> samples;
  double inPlay = 0.0, awake = 0.0;
  int64_t frames = 0;
  size_t peak = 0;
  for (auto _ : state) {
    const double s = g.Frame();
    if (s >= 0.0) samples.push_back(s);
    state.SetIterationTime(std::max(0.0, s));
    inPlay += static_cast<double>(g.InPlay());
    awake += static_cast<double>(g.Awake());
    peak = std::max(peak, g.InPlay());
    ++frames;
    between();
  }
  const double n = static_cast<double>(std::max<int64_t>(1, frames));
  state.counters["median_ms"] = Percentile(samples, 0.5) * 1e3;
  state.counters["p95_ms"] = Percentile(samples, 0.95) * 1e3;
  state.counters["loose"] = inPlay / n;
  state.counters["awake"] = awake / n;
  state.counters["peak_loose"] = static_cast<double>(peak);
}

// About N loose cubes in play, the head digging.
void BM_GamePlayStep(benchmark::State& state) {
  Game g;
  const size_t cap = static_cast<size_t>(state.range(0));
  // Into the wall and up to the count before timing starts.
  for (int i = 0; i < 300; ++i) {
    g.Frame();
    g.Hold(cap);
  }
  Measure(state, g, [&] { g.Hold(cap); });
}
BENCHMARK(BM_GamePlayStep)->Arg(200)->Arg(1000)->Iterations(1500)->UseManualTime()->Unit(benchmark::kMillisecond);

// Normal play: only the head digs, only the tray sells.
void BM_GamePlayNatural(benchmark::State& state) {
  Game g;
  for (int i = 0; i < 100; ++i) g.Frame();
  Measure(state, g, [&] {
    // The wall is put back before the level would finish.
    size_t intact = 0;
    for (engine::Transform* c : g.map->blocks)
      if (c->gameObject().activeSelf() && Intact(c->gameObject())) ++intact;
    if (intact < 600) g.RestoreWall();
  });
}
BENCHMARK(BM_GamePlayNatural)->Arg(0)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Normal play while missiles blast the wall and a drone drills it.
void BM_GamePlayStrike(benchmark::State& state) {
  Game g(true);
  MissileLauncher* launcher = g.e.FindObjectOfType<MissileLauncher>(true);
  DroneManager* drones = g.e.FindObjectOfType<DroneManager>(true);
  if (!launcher || !drones) {
    std::fprintf(stderr, "gameplay bench: the scene has no missile launcher or drone\n");
    std::exit(1);
  }
  for (int i = 0; i < 100; ++i) g.Frame();
  Measure(state, g, [&] {
    if (g.frames % 300 == 0 && !launcher->gameObject().activeSelf()) launcher->gameObject().SetActive(true);
    if (!drones->IsDrilling()) drones->OnRVTaken();
    size_t intact = 0;
    for (engine::Transform* c : g.map->blocks)
      if (c->gameObject().activeSelf() && Intact(c->gameObject())) ++intact;
    if (intact < 600) g.RestoreWall();
  });
  Preloader::ResetFeatureConfiguration();
}
BENCHMARK(BM_GamePlayStrike)->Arg(0)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMillisecond);
// The duel's fixed step: both arms digging one picture, the computer's
// steering and digging rule, two trays and two belts. The player's head is
// swept over its half through the virtual stick; a finished match loads the
// next duel (untimed), as the wheel does.
struct Duel {
  engine::Engine e{9};
  engine::InputSystem* input = nullptr;
  StepProbe* probe = nullptr;
  double t = 0.0;

  Duel() {
    engine::Log::SetQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "cubedig-duel-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SteamSaveable::SetDataDirectory(dir.string());
    PlatformPrefs::SetInt("First", 1);
    PlatformPrefs::SetInt("Level", 3);
    input = &e.AddSystem<engine::InputSystem>(nullptr, false);
    e.AddSystem<engine::AudioSystem>(engine::AudioSystem::Output::Null);
    e.AddSystem<engine::PhysicsSystem>();
    engine::RendererOptions ro;
    ro.backend = engine::RenderBackendKind::Null;
    ro.buildFramesWithoutPixels = false;
    engine::Renderer* renderer = engine::Renderer::Install(e, ro);
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    engine::GameObject& probeGo = e.CreateGameObject("StepProbe");
    e.DontDestroyOnLoad(probeGo);
    probe = &probeGo.AddComponent<StepProbe>();
    RegisterGamePlayScene(e, Content());
    RegisterDuelGameScene(e, Content());
    Start();
  }

  // The search settles, then the opening card starts the match.
  void Start() {
    e.LoadSceneImmediate("DuelGame");
    for (int i = 0; i < 600; ++i) {
      e.Tick(kFrame);
      DuelModeManager* m = DuelModeManager::Instance();
      if (m && m->DuelStarted) return;
      UpgradeSelectionArea* picker = m ? m->UpgradesContainer.Get() : nullptr;
      if (i > 120 && picker && !picker->ShownItems.empty()) picker->ShownItems.front()->SelectButton->Press();
    }
    std::fprintf(stderr, "duel bench: the match did not start\n");
    std::exit(1);
  }

  double Frame() {
    DuelModeManager* m = DuelModeManager::Instance();
    if (!m || m->finished()) Start();
    t += kFrame;
    input->virtualInput().SetStick({static_cast<float>(std::cos(t * 0.7)), static_cast<float>(std::sin(t * 1.1))});
    e.Tick(kFrame);
    return probe->steps() == 1 ? probe->last() : -1.0;
  }
};

void BM_DuelStep(benchmark::State& state) {
  Duel d;
  for (int i = 0; i < 200; ++i) d.Frame();
  std::vector<double> samples;
  for (auto _ : state) {
    const double s = d.Frame();
    if (s >= 0.0) samples.push_back(s);
    state.SetIterationTime(std::max(0.0, s));
  }
  state.counters["median_ms"] = Percentile(samples, 0.5) * 1e3;
  state.counters["p95_ms"] = Percentile(samples, 0.95) * 1e3;
}
BENCHMARK(BM_DuelStep)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
