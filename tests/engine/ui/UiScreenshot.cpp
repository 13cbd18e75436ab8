// Renders the interface test screen in software and writes a PNG:
//   cubedig_ui_screenshot [out.png] [width height]
// Headless: no window, no GL.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/UiRasterizer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestScreen.h"

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "ui-test-screen.png";
  int w = argc > 3 ? std::atoi(argv[2]) : 1920;
  int h = argc > 3 ? std::atoi(argv[3]) : 1080;
  engine::Engine e;
  e.screen().ReportSize(w, h, false);
  e.RegisterScene(engine::kUiTestSceneName, [](engine::Scene& s) { engine::BuildUiTestScreen(s); });
  e.LoadSceneImmediate(engine::kUiTestSceneName);
  e.RunFrames(2, 1.0f / 60.0f);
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
