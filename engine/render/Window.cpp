/*
 * Opens an SDL window with an OpenGL context and links it to the engine in both directions. Calls
 * on the screen reach the window through the backend hooks, and SDL events reach HandleEvent
 * through the pump; both paths end in ReportSize when the size may have changed. Every callback
 * goes through self_, a shared cell holding the window's address, so Open fills that cell before
 * it installs hooks or adds the event handler.
 */
#include "engine/render/Window.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/EventPump.h"
#include "engine/render/Renderer.h"

namespace engine {

std::unique_ptr<Window> Window::Open(Engine& engine, const RendererOptions& options, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<Window> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (options.width <= 0 || options.height <= 0)
    return fail("window size " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                " is not positive");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());

  std::unique_ptr<Window> w(new Window(engine));
  // SDL picks the pixel format when the window is created, so the attributes must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  if (options.msaaSamples > 0) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.msaaSamples);
  } else {
    // SDL keeps GL attributes between windows, so zero is written explicitly in case an earlier
    // request asked for samples.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  }
  // With high DPI allowed, the requested size is in window units and the drawable can be larger:
  // 1280 x 720 on a display scaled by two gives 2560 x 1440 pixels. That is why sizes are reported
  // from DrawableSize.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(options.title ? options.title : "cubedig", SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w->window_ && options.msaaSamples > 0) {
    // A display without multisampled visuals still gets a window.
    Log::Warning(std::string("Window: no ") + std::to_string(options.msaaSamples) +
                 "x multisampling (" + SDL_GetError() + "); opening without");
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    w->window_ = SDL_CreateWindow(options.title ? options.title : "cubedig", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  }
  if (!w->window_) {
    // Copied before the cleanup, because later SDL calls may replace the message.
    std::string why = std::string("SDL window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(why);
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    std::string why = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(why);
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // epoxy packs the version as major * 10 + minor, so 3.3 reads as 33 and the message splits 32
  // into "3.2". The query needs a current context, hence its place after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    std::string why = "OpenGL 3.3 needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                      std::to_string(epoxy_gl_version() % 10);
    return fail(why);  // the destructor releases the context and window
  }
  // A positive count of any size becomes an interval of 1; the screen is given the unreduced count
  // below.
  SDL_GL_SetSwapInterval(options.vSyncCount > 0 ? 1 : 0);

  w->self_ = std::make_shared<Window*>(w.get());
  w->InstallScreenHooks();
  std::weak_ptr<Window*> weak = w->self_;
  // One pump is shared, so an existing one is reused and a new one is added only when the engine
  // has none.
  EventPump* pump = engine.GetSystem<EventPump>();
  if (!pump) pump = &engine.AddSystem<EventPump>();
  pump->AddHandler([weak](const SDL_Event& e) {
    // Both tests matter: lock() fails once the cell is freed, and *s is null when the cell is
    // still held elsewhere but the window has gone.
    if (auto s = weak.lock(); s && *s) (*s)->HandleEvent(e);
  });
  engine.screen().SetVSyncCount(options.vSyncCount);
  // Runs before the log line, which reads the size back from the screen.
  w->ReportSize();
  Log::Message("Window: " + std::to_string(engine.screen().width()) + " x " +
               std::to_string(engine.screen().height()) + " on " + w->rendererName());
  return w;
}

Window::~Window() {
  // self_ is set only after the last failure exit in Open, so a window dropped half-made leaves
  // the screen's hooks untouched.
  if (self_) {
    *self_ = nullptr;
    // The engine clears its systems before its screen goes, so the screen
    // is still there; without hooks it goes back to recording requests.
    engine_.screen().backend = {};
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

std::string Window::rendererName() const {
  // glGetString returns null when no context is current.
  const GLubyte* s = glGetString(GL_RENDERER);
  return s ? reinterpret_cast<const char*>(s) : "unknown renderer";
}

void Window::ReportSize() {
  int w = 0, h = 0;
  DrawableSize(w, h);
  // Counts both the desktop fullscreen chosen in Open and the real mode change made by
  // setResolution.
  bool fs = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
  engine_.screen().ReportSize(w, h, fs);
}

void Window::HandleEvent(const SDL_Event& e) {
  // The pump delivers events of every kind, so other types and other windows' events are dropped
  // here.
  if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_)) return;
  if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
    ReportSize();
}

void Window::InstallScreenHooks() {
  std::weak_ptr<Window*> weak = self_;
  // Wraps a function taking a Window& into a hook that looks the window up at each call and does
  // nothing if it is gone. The generic arguments let one wrapper fit hooks with different
  // signatures.
  auto with = [weak](auto fn) {
    return [weak, fn](auto... args) {
      if (auto s = weak.lock(); s && *s) fn(**s, args...);
    };
  };
  Screen::Backend& b = engine_.screen().backend;
  b.setResolution = with([](Window& w, int width, int height, bool fullScreen) {
    if (fullScreen) {
      // A real mode change for the closest mode the display has.
      SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, got;
      // The display index is negative on failure; the first display is used then.
      int display = std::max(0, SDL_GetWindowDisplayIndex(w.window_));
      // When no mode fits the request, the window's fullscreen mode is left as it was.
      if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(w.window_, &got);
      SDL_SetWindowFullscreen(w.window_, SDL_WINDOW_FULLSCREEN);
    } else {
      // Fullscreen is left first, because the size set next applies to the windowed state.
      SDL_SetWindowFullscreen(w.window_, 0);
      SDL_SetWindowSize(w.window_, width, height);
    }
    w.ReportSize();
  });
  // Written without the wrapper because this hook returns a value: an empty list once the window
  // is gone.
  b.modes = [weak]() {
    std::vector<DisplayMode> out;
    auto s = weak.lock();
    if (!s || !*s) return out;
    int display = std::max(0, SDL_GetWindowDisplayIndex((*s)->window_));
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
      DisplayMode d{m.w, m.h, m.refresh_rate};
      // SDL may list one size and rate several times with different pixel formats, which would
      // look like duplicates here.
      if (std::none_of(out.begin(), out.end(), [&](const DisplayMode& o) {
            return o.width == d.width && o.height == d.height && o.refreshRate == d.refreshRate;
          }))
        out.push_back(d);
    }
    // Largest first: 1920 x 1080 at 60 Hz, then 1920 x 1080 at 30 Hz, then 1280 x 720.
    std::sort(out.begin(), out.end(), [](const DisplayMode& a, const DisplayMode& b) {
      if (a.width != b.width) return a.width > b.width;
      if (a.height != b.height) return a.height > b.height;
      return a.refreshRate > b.refreshRate;
    });
    return out;
  };
  b.setVSync = with([](Window& w, int n) {
    // The swap interval belongs to the current context, so this window's is made current first.
    SDL_GL_MakeCurrent(w.window_, w.context_);
    SDL_GL_SetSwapInterval(n > 0 ? 1 : 0);
  });
  b.setCursorVisible = with([](Window&, bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
  b.setCursorLock = with([](Window& w, CursorLockMode mode) {
    SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    // Every mode except None grabs the window; only Locked also switches to relative motion.
    SDL_SetWindowGrab(w.window_, mode == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
  });
}

}  // namespace engine
