// Draws the debug overlay with Dear ImGui over the renderer's last layer.
// The SDL2 and OpenGL 3 back ends are compiled into this library with
// libepoxy as their GL loader (see CMakeLists.txt), so ImGui and the game
// call the same GL entry points of the same context.

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/EventPump.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {

// Owns the ImGui context and its two back ends, and connects them to the overlay. It holds the
// overlay weakly, since the renderer keeps the layer alive and may outlast it; each entry point
// therefore locks the handle first and does nothing once the overlay is gone.
struct DebugOverlay::Layer {
  std::weak_ptr<DebugOverlay> overlay;
  Engine* engine = nullptr;
  ImGuiContext* context = nullptr;
  bool sdlUp = false, glUp = false;
  bool hasDrawData = false;

  ~Layer() {
    if (!context) return;
    ImGui::SetCurrentContext(context);
    // The back ends keep their state in the current context, so they are shut down before it is
    // destroyed, and only those that started.
    if (glUp) ImGui_ImplOpenGL3_Shutdown();
    if (sdlUp) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
  }

  void Event(const SDL_Event& e) {
    auto o = overlay.lock();
    if (!o) return;
    // Tested before visibility, so that F1 can open a hidden panel. Key repeats are skipped, or
    // holding the key would make the panel flicker.
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F1 && !e.key.repeat && o->toggleKey()) {
      o->Toggle();
      return;
    }
    if (!o->visible()) return;
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDL2_ProcessEvent(&e);
  }

  // The pointer is over the panel (as of the last drawn frame).
  bool WantsMouse() const {
    auto o = overlay.lock();
    // Until a first frame has been built, ImGui has not worked out whether it wants the mouse, so
    // the game keeps the pointer.
    if (!o || !o->visible() || !hasDrawData) return false;
    ImGui::SetCurrentContext(context);
    return ImGui::GetIO().WantCaptureMouse;
  }

  void Draw(bool present) {
    auto o = overlay.lock();
    if (!o || !o->visible()) return;
    ImGui::SetCurrentContext(context);
    // A capture redraws what the shown frame drew; a second ImGui frame
    // would advance its animations and eat its clicks.
    if (present || !hasDrawData) {
      // The back ends go first because ImGui::NewFrame uses the display size, input and elapsed
      // time that the SDL one supplies.
      ImGui_ImplOpenGL3_NewFrame();
      ImGui_ImplSDL2_NewFrame();
      int w = 0, h = 0;
      // The size is in pixels, which can exceed the window size on high-density screens. A height
      // of 1440 doubles the font; one of 600 leaves it at 1.
      SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
      // The built-in font is drawn for a 720-line screen.
      ImGui::GetIO().FontGlobalScale = std::max(1.0f, static_cast<float>(h) / 720.0f);
      ImGui::NewFrame();
      Build(*o);
      ImGui::Render();
      hasDrawData = true;
    }
    // The draw data stays valid until the next ImGui::NewFrame, so a capture can draw it again.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }

  void Build(DebugOverlay& o) {
    // Applies only while the window has no position yet, so a panel the user has dragged stays
    // where it was put.
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.88f);
    ImGui::Begin("Debug  (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
    Stats(o);
    if (DebugCanvas* canvas = o.canvas()) {
      DebugAccessButton& access = *canvas->accessButton();
      if (ImGui::CollapsingHeader(access.label().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) Rows(o, *access.parent());
    }
    // ImGui needs End after each Begin, whatever Begin returned.
    ImGui::End();
  }

  void Stats(DebugOverlay& o) {
    const auto& times = o.frameTimes();
    float last = times.empty() ? 0.0f : times.back();
    float worst = 0.0f, sum = 0.0f;
    for (float t : times) {
      worst = std::max(worst, t);
      sum += t;
    }
    // The guards avoid dividing by zero before the first frame is recorded. The rate comes from
    // the mean: 20 ms reads as 50 fps.
    const float mean = times.empty() ? 0.0f : sum / static_cast<float>(times.size());
    ImGui::Text("Frame %.2f ms   mean %.2f ms (%.0f fps)   worst %.2f ms", last, mean,
                mean > 0.0f ? 1000.0f / mean : 0.0f, worst);
    char caption[32];
    std::snprintf(caption, sizeof caption, "last %zu frames", times.size());
    // The scale starts at 0 and reaches at least 34 ms, so small variations do not fill the graph;
    // a worst frame of 50 ms raises the top to 55. The part of the label after ## serves as an ID
    // and is not shown.
    ImGui::PlotLines("##frames", times.data(), static_cast<int>(times.size()), 0, caption, 0.0f,
                     std::max(34.0f, worst * 1.1f), ImVec2(ImGui::GetFontSize() * 26.0f, ImGui::GetFontSize() * 4.5f));
    if (auto* r = engine->GetSystem<Renderer>()) {
      const FrameStats& s = r->stats();
      ImGui::Text("Render %.2f ms   draw calls %d   wall instances %d   triangles %lld", s.renderMs, s.drawCalls,
                  s.instances, static_cast<long long>(s.triangles));
    }
    if (auto* p = engine->GetSystem<PhysicsSystem>()) {
      const PhysicsStepStats& s = p->lastStep();
      ImGui::Text("Physics step %.2f ms (x%d)   awake bodies %d   contacts %d", s.stepMs, s.stepsInFrame,
                  s.awakeBodies, s.contacts);
    }
    ImGui::Text("Time scale %.2f", static_cast<double>(engine->time().TimeScale()));
  }

  void Rows(DebugOverlay& o, DebugRows& rows) {
    if (rows.all().empty()) ImGui::TextDisabled("(nothing here in this scene)");
    for (const auto& row : rows.all()) {
      // Widget IDs come from labels, so two rows that both have a "+1" button would clash without
      // the row's address in the ID.
      ImGui::PushID(row.get());
      if (row->isSwitch()) {
        // The check box flips this local copy. The game's own state changes when the queued click
        // reaches onSwitch, and is read afresh on the next draw.
        bool on = row->switchState ? row->switchState() : false;
        if (ImGui::Checkbox(row->text.empty() ? row->name.c_str() : row->text.c_str(), &on))
          o.QueueClick(row->name, on ? "on" : "off");
      } else {
        ImGui::AlignTextToFramePadding();
        // The text is only for display, with the name as fallback; clicks carry the name, which
        // Press looks up. Drawn unformatted, so a percent sign in a label is harmless.
        ImGui::TextUnformatted(row->text.empty() ? row->name.c_str() : row->text.c_str());
        for (const DebugButton& b : row->buttons) {
          ImGui::SameLine();
          // Queued rather than run here, because a callback may add or remove rows while this loop
          // walks them.
          if (ImGui::Button(b.name.c_str())) o.QueueClick(row->name, b.name);
        }
      }
      ImGui::PopID();
    }
  }
};

std::shared_ptr<DebugOverlay::Layer> OpenImGuiLayer(Engine& engine, DebugOverlay& overlay) {
  auto* renderer = engine.GetSystem<Renderer>();
  // Without a window to draw in, the overlay stays a model only.
  if (!renderer || !renderer->drawsPixels() || !renderer->window()) return nullptr;
  IMGUI_CHECKVERSION();
  auto layer = std::make_shared<DebugOverlay::Layer>();
  layer->overlay = overlay.handle();
  layer->engine = &engine;
  layer->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(layer->context);
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini next to wherever the game was started from.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  layer->sdlUp = ImGui_ImplSDL2_InitForOpenGL(renderer->window()->sdlWindow(), SDL_GL_GetCurrentContext());
  // The GL back end is tried only if the SDL one started, so glUp alone tells whether both are
  // running.
  layer->glUp = layer->sdlUp && ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!layer->glUp) {
    Log::Warning("Debug overlay: Dear ImGui could not start on this GL context; the panel is not drawn");
    // Dropping the only reference runs ~Layer, which undoes whatever did start.
    return nullptr;
  }
  // The event handler and pointer capture hold the layer weakly; a strong reference there would
  // keep it, and its GL objects, alive after the renderer lets go.
  std::weak_ptr<DebugOverlay::Layer> weak = layer;
  if (auto* pump = engine.GetSystem<EventPump>())
    pump->AddHandler([weak](const SDL_Event& e) {
      if (auto l = weak.lock()) l->Event(e);
    });
  // Clicks on the panel are the panel's, not the game's under it.
  if (auto* input = engine.GetSystem<InputSystem>())
    input->SetPointerCapture([weak] {
      auto l = weak.lock();
      return l && l->WantsMouse();
    });
  // The renderer's backend holds the only owning reference.
  renderer->SetTopLayer([layer](bool present) { layer->Draw(present); });
  // Install stores this as a weak pointer, so the returned reference does not prolong the layer's
  // life.
  return layer;
}

}  // namespace engine
