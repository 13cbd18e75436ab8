#pragma once
// The one place that polls SDL's event queue. Modules that care about
// window, keyboard, controller or touch events register a handler; the pump
// runs at the start of every frame. A quit event asks the engine to quit.

#include <functional>
#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/core/Engine.h"

namespace engine {

class EventPump : public EngineSystem {
 public:
  using Handler = std::function<void(const SDL_Event&)>;
  void AddHandler(Handler h) { handlers_.push_back(std::move(h)); }
  void BeginFrame(Engine& engine) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) engine.Quit();
      for (auto& h : handlers_) h(e);
    }
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
