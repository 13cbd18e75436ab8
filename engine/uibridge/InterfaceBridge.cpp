#include "engine/uibridge/InterfaceBridge.h"

#include <SDL2/SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/platform/EventPump.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Feeds the input module's pointer and touches to the interface each frame.
// Added after the input system, so it reads this frame's state.
class InterfaceInputSystem final : public EngineSystem {
 public:
  void BeginFrame(Engine& engine) override {
    InputSystem* input = engine.GetSystem<InputSystem>();
    if (!input) return;
    UiSystem& ui = UiSystem::Of(engine);
    PointerInput mouse;
    mouse.id = -1;
    mouse.position = input->pointerPosition();
    mouse.down = input->GetMouseButtonDown(0);
    mouse.held = input->GetMouseButton(0);
    mouse.up = input->GetMouseButtonUp(0);
    mouse.wheel = input->mouseScrollDelta();
    ui.FeedPointer(mouse);
    // Finger 0 of the input module is the mouse again; real fingers follow.
    for (const Touch& t : input->touches()) {
      if (t.fingerId == 0) continue;
      PointerInput finger;
      finger.id = t.fingerId - 1;
      finger.position = t.position;
      finger.down = t.phase == TouchPhase::Began;
      finger.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      finger.held = !finger.up;
      ui.FeedPointer(finger);
    }
  }
};

void HandleTextEvent(Engine& engine, const SDL_Event& e) {
  if (e.type == SDL_TEXTINPUT) {
    UiSystem::Of(engine).FeedText(e.text.text);
    return;
  }
  if (e.type != SDL_KEYDOWN) return;
  UiKey key;
  switch (e.key.keysym.sym) {
    case SDLK_BACKSPACE: key = UiKey::Backspace; break;
    case SDLK_DELETE: key = UiKey::Delete; break;
    case SDLK_LEFT: key = UiKey::Left; break;
    case SDLK_RIGHT: key = UiKey::Right; break;
    case SDLK_HOME: key = UiKey::Home; break;
    case SDLK_END: key = UiKey::End; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = UiKey::Enter; break;
    case SDLK_ESCAPE: key = UiKey::Escape; break;
    default: return;
  }
  UiSystem::Of(engine).FeedKey(key);
}

}  // namespace

void InstallInterfaceBridge(Engine& engine, Renderer* renderer, EventPump* pump) {
  engine.AddSystem<InterfaceInputSystem>();
  Engine* e = &engine;
  if (renderer) {
    renderer->SetOverlaySource([e](int w, int h) { return UiSystem::Of(*e).BuildDrawList(w, h); });
    renderer->SetLabelLayout([e](const WorldLabel& label) { return UiSystem::Of(*e).LayoutWorldLabel(label); });
  }
  if (pump) {
    pump->AddHandler([e](const SDL_Event& ev) { HandleTextEvent(*e, ev); });
    UiSystem::Of(engine).textInputChanged().Subscribe([](bool on) {
      if (on) SDL_StartTextInput();
      else SDL_StopTextInput();
    });
    SDL_StopTextInput();  // SDL starts with text input on; the interface asks when it needs it
  }
}

}  // namespace engine
