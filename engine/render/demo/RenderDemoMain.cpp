// cubedig_render_demo: opens the game window on the render sandbox.
//   cubedig_render_demo [--frames N] [--screenshot FILE] [--size WxH] [--fullscreen]
// Without --frames it runs until the window is closed.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/demo/RenderDemo.h"

// Returns 2 for bad arguments, 1 when the renderer cannot be installed or the screenshot cannot be
// saved, and 0 otherwise.
int main(int argc, char** argv) {
  // A negative frame count means no limit.
  int frames = -1, width = 1280, height = 720;
  bool fullScreen = false;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that lacks its value fails this test and falls through to the usage message.
    if (a == "--frames" && i + 1 < argc) {
      // atoi yields 0 for text that is not a number, and then no frame is run.
      frames = std::atoi(argv[++i]);
    } else if (a == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (a == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "cubedig_render_demo: --size wants WxH, e.g. 1920x1080\n");
        return 2;
      }
    } else if (a == "--fullscreen") {
      fullScreen = true;
    } else {
      std::fprintf(stderr, "usage: cubedig_render_demo [--frames N] [--screenshot FILE] [--size WxH] [--fullscreen]\n");
      return 2;
    }
  }
  engine::Engine engine(1);
  engine::RendererOptions options;
  options.backend = engine::RenderBackendKind::OpenGL;
  options.width = width;
  options.height = height;
  options.fullScreen = fullScreen;
  // A run with a positive frame count goes without vsync, so it is not held to the display's rate.
  options.vSyncCount = frames > 0 ? 0 : 1;
  std::string error;
  engine::Renderer* renderer = engine::Renderer::Install(engine, options, &error);
  if (!renderer) {
    std::fprintf(stderr, "cubedig_render_demo: %s\n", error.c_str());
    return 1;
  }
  engine::demo::RegisterRenderDemo(engine);
  engine.LoadSceneImmediate(engine::demo::kRenderDemoScene);
  // A screenshot without --frames must end by itself, so it gets 30 frames. The vsync choice above
  // was made earlier and stays on.
  if (frames < 0 && !screenshot.empty()) frames = 30;
  // Each tick advances a fixed 1/60 second whatever the real speed, so 30 frames are half a second
  // of scene time.
  for (int f = 0; (frames < 0 || f < frames) && !engine.quitRequested(); ++f) engine.Tick(1.0f / 60.0f);
  const engine::FrameStats& s = renderer->stats();
  std::printf("frames %lld, last render %.2f ms, %d draw calls, %d wall instances, %lld triangles\n",
              static_cast<long long>(s.frame), s.renderMs, s.drawCalls, s.instances,
              static_cast<long long>(s.triangles));
  if (!screenshot.empty() && !renderer->SaveScreenshot(screenshot)) return 1;
  return 0;
}
