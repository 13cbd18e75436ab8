// Frame time of the full cube wall (the render demo scene: 6,306 cubes, five
// primitives, a dust burst) in a real window. Run under a virtual display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/render/cubedig_render_bench
// Reports the median over repetitions; counters carry the draw calls and
// the wall instances of the last frame. Without a display the benchmarks
// report an error and skip.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/demo/RenderDemo.h"

namespace {

void FullWall(benchmark::State& state, engine::RenderBackendKind backend, bool optimised, bool withWall = true) {
  engine::Log::SetQuiet(true);
  engine::Engine engine(1);
  engine::RendererOptions options;
  options.backend = backend;
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  options.vSyncCount = 0;  // measure the work, not the display's refresh
  options.resizable = false;
  std::string error;
  engine::Renderer* renderer = engine::Renderer::Install(engine, options, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::demo::RegisterRenderDemo(engine);
  engine.LoadSceneImmediate(engine::demo::kRenderDemoScene);
  if (optimised) engine::demo::UseOptimisedMaterials(engine);
  if (!withWall)
    for (engine::CubeWallRenderer* wall : engine.FindObjectsOfType<engine::CubeWallRenderer>())
      wall->gameObject().SetActive(false);
  for (int i = 0; i < 20; ++i) engine.Tick(1.0f / 60.0f);  // shaders compiled, buffers uploaded

  std::vector<double> frameMs;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.Tick(1.0f / 60.0f);
    auto t1 = std::chrono::steady_clock::now();
    double s = std::chrono::duration<double>(t1 - t0).count();
    frameMs.push_back(s * 1000.0);
    state.SetIterationTime(s);
  }
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["median_frame_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
  const engine::FrameStats& s = renderer->stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["wall_instances"] = s.instances;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["render_ms"] = s.renderMs;
}

void BM_WallFrameGL(benchmark::State& state) { FullWall(state, engine::RenderBackendKind::OpenGL, false); }
void BM_WallFrameGLOptimised(benchmark::State& state) { FullWall(state, engine::RenderBackendKind::OpenGL, true); }
// The scene without its wall: what the wall costs is the difference.
void BM_SceneFrameGLNoWall(benchmark::State& state) {
  FullWall(state, engine::RenderBackendKind::OpenGL, false, false);
}
// The same frame built but not drawn: the CPU side (gathering 6,400
// transforms, instance data, particles) on its own.
void BM_WallFrameNull(benchmark::State& state) { FullWall(state, engine::RenderBackendKind::Null, false); }

}  // namespace

BENCHMARK(BM_WallFrameGL)->Args({1280, 720})->Args({1920, 1080})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WallFrameGLOptimised)->Args({1280, 720})->Args({1920, 1080})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneFrameGLNoWall)->Args({1280, 720})->Args({1920, 1080})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WallFrameNull)->Args({1920, 1080})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
