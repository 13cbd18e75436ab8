// The whole windowed frame of the real "GamePlay" scene (Update, physics,
// the frame built, drawn and presented) while a player with every upgrade
// bought digs: the longest arm, the strongest and largest head, the belts
// and the tray busy with loose cubes. The window is the game's own (its
// multisampling and size), with vsync off so the work is measured, not the
// display's refresh. Run under a virtual display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/render/cubedig_frame_bench
// Reported per size: the mean frame (the benchmark's time) and, as
// counters, the median, p99 and worst frame, and the loose cubes in play.
// CUBEDIG_BENCH_AA=none|smooth|msaaN opens the window with other edge
// smoothing than the game's (the label says which).
// Without a display the benchmark reports an error and skips.
//
// The same file builds against an older tree (scripts/bench with
// CUBEDIG_BENCH_BEFORE, which defines CUBEDIG_FRAME_BENCH_OLDER_TREE when
// that tree has no edge smoothing), so that both builds are timed on one
// machine in one session; it uses only what the older game already had.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/uibridge/InterfaceBridge.h"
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
#include "game/scenes/GamePlayScene.h"


namespace {

using namespace cubedig;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

bool Intact(const engine::GameObject& go) { return go.CompareTag("Finish") || go.CompareTag("Gem"); }
bool Loose(const engine::GameObject& go) { return go.CompareTag("Player") || go.CompareTag("GemCollected"); }

std::shared_ptr<const GamePlayContent> Content() {
  static std::shared_ptr<const GamePlayContent> content = [] {
    auto c = std::make_shared<GamePlayContent>();
    std::string error;
    if (!LoadGamePlayContent(*c, error)) {
      std::fprintf(stderr, "frame bench: %s\n", error.c_str());
      std::exit(1);
    }
    return c;
  }();
  return content;
}

// The window's edge smoothing as the application opens it, or as
// CUBEDIG_BENCH_AA asks: "none", "smooth" (the smoothing pass) or "msaaN".
struct Smoothing {
  int samples = 0;
  bool pass = false;
  std::string name;
};
Smoothing WindowSmoothing() {
  Smoothing s;
#ifndef CUBEDIG_FRAME_BENCH_OLDER_TREE
  s.samples = engine::kGameWindowMsaaSamples;
  s.pass = engine::kGameWindowSmoothEdges;
#endif
  if (const char* v = std::getenv("CUBEDIG_BENCH_AA"); v && *v) {
    const std::string want = v;
    s.samples = want.rfind("msaa", 0) == 0 ? std::atoi(want.c_str() + 4) : 0;
    s.pass = want == "smooth";
  }
  s.name = s.pass ? "smooth" : (s.samples > 0 ? "msaa" + std::to_string(s.samples) : "none");
  return s;
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

struct Game {
  engine::Engine e{7};
  engine::InputSystem* input = nullptr;
  engine::Renderer* renderer = nullptr;
  GameManager* gm = nullptr;
  Upgrade* upgrade = nullptr;
  Head* head = nullptr;
  Oil* oil = nullptr;
  Map* map = nullptr;
  int64_t frames = 0;
  std::string error;

  Game(int width, int height) {
    engine::Log::SetQuiet(true);
    Preloader::ResetFeatureConfiguration();
    const auto dir = std::filesystem::temp_directory_path() / "cubedig-frame-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SteamSaveable::SetDataDirectory(dir.string());
    // Everything bought: the longest arm, the strongest and largest head.
    PlatformPrefs::SetInt("First", 1);
    PlatformPrefs::SetInt("Level", 3);
    PlatformPrefs::SetInt("Long", 9);
    PlatformPrefs::SetInt("Power", 30);
    PlatformPrefs::SetInt("Size", 30);
    PlatformPrefs::SetInt("Oil", 30);

    input = &e.AddSystem<engine::InputSystem>(nullptr, false);
    e.AddSystem<engine::AudioSystem>(engine::AudioSystem::Output::Null);
    e.AddSystem<engine::PhysicsSystem>();
    engine::RendererOptions ro;
    ro.backend = engine::RenderBackendKind::OpenGL;
    ro.width = width;
    ro.height = height;
    ro.vSyncCount = 0;
    ro.resizable = false;
    const Smoothing smoothing = WindowSmoothing();
    ro.msaaSamples = smoothing.samples;
#ifndef CUBEDIG_FRAME_BENCH_OLDER_TREE
    ro.smoothEdges = smoothing.pass;
#endif
    ro.buildFramesWithoutPixels = false;
    renderer = engine::Renderer::Install(e, ro, &error);
    if (!renderer) return;
    engine::InstallInterfaceBridge(e, renderer, nullptr);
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
      error = "the run did not start";
      return;
    }
    upgrade = gm->GetComponent<Upgrade>();
    head = upgrade ? upgrade->PlayerHead() : nullptr;
    oil = gm->state().currentOilUI.Get();
    MapCreatorEditor* generator = e.FindObjectOfType<MapCreatorEditor>();
    map = generator ? generator->Map() : nullptr;
    if (!head || !oil || !map) error = "the scene has no head, fuel gauge or wall";
  }

  // A sweep over the wall: the stick points the head at a target that
  // travels back and forth and up and down across the picture.
  void Steer() {
    const double t = static_cast<double>(frames) * kFrame;
    const engine::Vec3 h = head->transform().position();
    const engine::Vec3 target(static_cast<float>(std::sin(t * 0.45)) * 3.6f,
                              4.2f + static_cast<float>(std::sin(t * 0.17)) * 3.4f, 0.0f);
    engine::Vec2 stick(target.x - h.x, target.y - h.y);
    const float n = std::hypot(stick.x, stick.y);
    stick = n > 0.3f ? stick * (1.0f / n) : stick * (1.0f / 0.3f);
    input->virtualInput().SetStick(stick);
  }

  // The run never ends and the wall never runs out: fuel and the bar are
  // topped up, and sold cubes go back into the wall at their rest poses.
  void KeepRunGoing() {
    if (oil->OilValue() < 20.0f) oil->AddOil(1000);
    if (Progress* p = Progress::Instance(); p && p->FillAmount() > 0.8f) p->ResetCount();
    if (frames % 60 != 0) return;
    size_t intact = 0;
    for (engine::Transform* c : map->blocks)
      if (c->gameObject().activeSelf() && Intact(c->gameObject())) ++intact;
    if (intact > 3000) return;
    for (size_t i = 0; i < map->blocks.size() && i < map->blocksPoses.size(); ++i) {
      engine::GameObject& go = map->blocks[i]->gameObject();
      if (go.activeSelf()) continue;
      map->blocks[i]->SetLocalPosition(map->blocksPoses[i]);
      go.SetActive(true);
      go.SetTag("Finish");
    }
  }

  size_t LooseCount() const {
    size_t n = 0;
    for (engine::Transform* c : map->blocks)
      if (c->gameObject().activeSelf() && Loose(c->gameObject())) ++n;
    return n;
  }

  // One frame; returns its seconds.
  double Frame() {
    KeepRunGoing();
    Steer();
    const auto t0 = Clock::now();
    e.Tick(kFrame);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    ++frames;
    return s;
  }
};

void BM_DigFrame(benchmark::State& state) {
  Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!g.error.empty()) {
    state.SkipWithError(g.error.c_str());
    return;
  }
  // Into the wall, the belts and the tray filling up, before timing.
  for (int i = 0; i < 240; ++i) g.Frame();
  std::vector<double> ms;
  double loose = 0.0;
  for (auto _ : state) {
    const double s = g.Frame();
    ms.push_back(s * 1e3);
    state.SetIterationTime(s);
    if (g.frames % 30 == 0) loose += static_cast<double>(g.LooseCount());
  }
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  state.counters["worst_ms"] = ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
  state.counters["loose"] = loose / std::max<double>(1.0, static_cast<double>(ms.size()) / 30.0);
  state.SetLabel(WindowSmoothing().name);
}

}  // namespace

BENCHMARK(BM_DigFrame)->Args({1280, 720})->Args({1920, 1080})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(900);

BENCHMARK_MAIN();
