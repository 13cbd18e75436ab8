#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (functions through
// libepoxy). It installs the screen's backend hooks (resolution, display
// modes, vsync, cursor) and listens to window events through the shared
// EventPump to report the real drawable size on every resize.

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;
struct RendererOptions;

class Window {
 public:
  // Null (and `error` set) when SDL video or the GL context cannot be made.
  static std::unique_ptr<Window> Open(Engine& engine, const RendererOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  void DrawableSize(int& width, int& height) const;
  void Swap();
  // The GL implementation, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
  std::string rendererName() const;

 private:
  explicit Window(Engine& engine) : engine_(engine) {}
  void InstallScreenHooks();
  void HandleEvent(const SDL_Event& e);
  void ReportSize();

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  // Hooks handed to the screen and the event pump hold this; it reads null
  // once the window is gone, so late calls do nothing.
  std::shared_ptr<Window*> self_;
};

}  // namespace engine
