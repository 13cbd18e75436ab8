// Writes a PNG of the interface test screen:
//   cubedig_ui_screenshot [--gl] [out.png] [width height]
// Without --gl the draw list is rasterised in software (no window, no GL).
// With --gl it goes through the real renderer and its window, e.g. under
// Xvfb: xvfb-run -s "-screen 0 1920x1080x24" cubedig_ui_screenshot --gl shot.png
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRasterizer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestScreen.h"

int main(int argc, char** argv) {
  bool gl = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gl") == 0) gl = true;
    else args.emplace_back(argv[i]);
  }
  std::string out = !args.empty() ? args[0] : "ui-test-screen.png";
  int w = args.size() >= 3 ? std::atoi(args[1].c_str()) : 1920;
  int h = args.size() >= 3 ? std::atoi(args[2].c_str()) : 1080;
  engine::Engine e;
  e.screen().ReportSize(w, h, false);
  engine::Renderer* renderer = nullptr;
  if (gl) {
    engine::RendererOptions o;
    o.backend = engine::RenderBackendKind::OpenGL;
    o.width = w;
    o.height = h;
    o.resizable = false;
    o.vSyncCount = 0;
    std::string error;
    renderer = engine::Renderer::Install(e, o, &error);
    if (!renderer) {
      std::fprintf(stderr, "no renderer: %s\n", error.c_str());
      return 1;
    }
    engine::UiSystem& ui = engine::UiSystem::Of(e);
    renderer->SetOverlaySource([&ui](int width, int height) { return ui.BuildDrawList(width, height); });
  }
  e.RegisterScene(engine::kUiTestSceneName, [](engine::Scene& s) { engine::BuildUiTestScreen(s); });
  e.LoadSceneImmediate(engine::kUiTestSceneName);
  e.RunFrames(3, 1.0f / 60.0f);
  if (renderer) return renderer->SaveScreenshot(out) ? 0 : 1;

  const engine::UiDrawList* list = engine::UiSystem::Of(e).BuildDrawList(w, h);
  engine::UiImage img(w, h, engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
  engine::RasterizeDrawList(*list, img);
  if (!img.SavePng(out)) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %zu vertices, %zu commands\n", out.c_str(), list->vertices.size(), list->commands.size());
  return 0;
}
