// Interface CPU cost: layout plus draw-list building for a busy screen, text
// shaping per label, hit testing, and tween updates.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// The screen shared by the layout and hit-test benchmarks. Labels are stored in creation order, so
// labels[i] belongs to panel i, which the changing-text benchmark relies on.
struct Screen {
  Engine engine;
  std::vector<Label*> labels;
  Screen() {
    GameObject& canvas = engine.CreateGameObject("canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<Canvas>();
    // 200 panels with an image and a label each, in a 20 x 10 grid.
    for (int i = 0; i < 200; ++i) {
      GameObject& img = engine.CreateGameObject("img" + std::to_string(i), &canvas.transform());
      RectTransform& rt = img.AddComponent<RectTransform>();
      rt.SetAnchors({0, 1}, {0, 1});
      rt.SetPivot({0, 1});
      rt.SetSizeDelta({90, 100});
      // Column is i % 20 and row is i / 20, with y going negative downwards from the top left
      // anchor. Panel 47 is column 7, row 2, at (675, -220); the last column ends at 1905 and the
      // last row at 1055, inside 1920 x 1080.
      rt.SetAnchoredPosition({10.0f + static_cast<float>(i % 20) * 95.0f, -10.0f - static_cast<float>(i / 20) * 105.0f});
      img.AddComponent<Image>().SetColor(Color(0.2f, 0.3f, 0.5f, 0.9f));
      GameObject& lab = engine.CreateGameObject("label" + std::to_string(i), &img.transform());
      RectTransform& lr = lab.AddComponent<RectTransform>();
      lr.SetAnchors({0, 0}, {1, 1});
      lr.SetSizeDelta({-8, -8});
      Label& l = lab.AddComponent<Label>();
      l.SetFontSize(22);
      l.SetAlignment(TextAlignment::Center);
      // Every label gets its own text, so no two can share a shaping result. Label 3 reads a bold
      // "Lv 3" over "411$".
      l.SetText("<b>Lv " + std::to_string(i) + "</b>\n" + std::to_string(i * 137) + "$");
      labels.push_back(&l);
    }
    UiSystem::Of(engine).BuildDrawList(1920, 1080);  // shape and rasterise once
  }
};

void BM_LayoutAndDraw_200Labels200Images(benchmark::State& state) {
  Screen s;
  UiSystem& ui = UiSystem::Of(s.engine);
  // Declared outside the loop so that the counters below can read the last list built; they
  // describe one frame, not a sum.
  const UiDrawList* list = nullptr;
  for (auto _ : state) {
    list = ui.BuildDrawList(1920, 1080);
    benchmark::DoNotOptimize(list);
  }
  state.counters["vertices"] = static_cast<double>(list->vertices.size());
  state.counters["drawcalls"] = static_cast<double>(list->commands.size());
}
BENCHMARK(BM_LayoutAndDraw_200Labels200Images)->Unit(benchmark::kMicrosecond);

// As above, with 20 labels changing their text every frame (money
// counters, timers): those are reshaped.
void BM_LayoutAndDraw_20LabelsChangingEachFrame(benchmark::State& state) {
  Screen s;
  UiSystem& ui = UiSystem::Of(s.engine);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // Picks labels 0, 10, 20 up to 190. The number moves by 7 per frame, so no label is set to the
    // text it already has: label 0 goes from "7$" to "14$".
    for (int i = 0; i < 20; ++i) s.labels[static_cast<size_t>(i * 10)]->SetText(std::to_string(frame * 7 + i) + "$");
    benchmark::DoNotOptimize(ui.BuildDrawList(1920, 1080));
  }
}
BENCHMARK(BM_LayoutAndDraw_20LabelsChangingEachFrame)->Unit(benchmark::kMicrosecond);

void BM_HitTest_400Elements(benchmark::State& state) {
  // Screen's constructor has already built the layout, so the loop times the queries alone.
  Screen s;
  UiSystem& ui = UiSystem::Of(s.engine);
  float x = 0;
  for (auto _ : state) {
    // Moves the pointer 37 units per query along one line and returns to 0 after passing 1900. The
    // positions run 0, 37, 74 up to 1924 and then repeat, so the cost is averaged over 53 places
    // rather than one.
    x = x > 1900 ? 0 : x + 37;
    benchmark::DoNotOptimize(ui.Raycast({x, 500}));
  }
}
BENCHMARK(BM_HitTest_400Elements)->Unit(benchmark::kMicrosecond);

// Shaping and laying out one label, per script.
const char* kTexts[] = {
    "Upgrade your drill: 1250$",
    "\xD9\x82\xD9\x85 \xD8\xA8\xD8\xAA\xD8\xB1\xD9\x82\xD9\x8A\xD8\xA9 \xD8\xA7\xD9\x84\xD8\xAD\xD9\x81\xD8\xA7\xD8\xB1",  // Arabic
    "\xE0\xB8\xAD\xE0\xB8\xB1\xE0\xB8\x9B\xE0\xB9\x80\xE0\xB8\x81\xE0\xB8\xA3\xE0\xB8\x94\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB9\x88\xE0\xB8\x99",  // Thai
    "\xE5\x8D\x87\xE7\xBA\xA7\xE4\xBD\xA0\xE7\x9A\x84\xE9\x92\xBB\xE5\xA4\xB4 1250",  // Chinese
};
// Parallel to kTexts: the benchmark's argument indexes both, so a new script needs an entry in
// each and a wider DenseRange below.
const char* kNames[] = {"English", "Arabic", "Thai", "Chinese"};

void BM_ShapeAndLayoutOneLabel(benchmark::State& state) {
  // Fetched before the loop, so that obtaining the shared fonts is not timed.
  const FontLibrary& fonts = FontLibrary::Shared();
  const char* text = kTexts[state.range(0)];
  TextLayoutParams p;
  p.fontSize = p.nominalSize = 36;
  p.wrapWidth = 400;
  p.boxWidth = 400;
  for (auto _ : state) {
    // Parsing, shaping and layout all start again from the raw string on each pass, with no Label
    // component in between to keep an earlier result.
    ShapedText t = ShapeText(ParseRichText(text, true, false), false, fonts, nullptr);
    benchmark::DoNotOptimize(LayoutText(t, p, fonts));
  }
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_ShapeAndLayoutOneLabel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_Tweens_1000Running(benchmark::State& state) {
  Engine e;
  // Sized in full before the tweens are made, because each one captures a pointer to its element
  // and growing the vector would leave those pointers dangling.
  std::vector<float> values(1000, 0.0f);
  for (size_t i = 0; i < values.size(); ++i) {
    float* v = &values[i];
    // Endless back-and-forth loops keep the tweens from finishing, so later updates carry the same
    // load of 1000 as the first.
    Tweens::To(e, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager& m = TweenManager::Of(e);
  for (auto _ : state) m.Update(1.0f / 60.0f, 1.0f / 60.0f);
}
BENCHMARK(BM_Tweens_1000Running)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
