#pragma once
// The display as game code sees it: the size of the drawable area in
// pixels, fullscreen, and the cursor. The renderer's window installs the
// backend hooks; headless runs keep a virtual 1920 x 1080 screen and record
// requests without acting on them.

#include <functional>
#include <vector>

namespace engine {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
};

enum class CursorLockMode { None, Locked, Confined };

class Screen {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  bool fullScreen() const { return fullScreen_; }
  float aspect() const { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }

  // Asks the backend for a new size; the size changes when the backend
  // reports it (at once when there is no backend).
  void SetResolution(int width, int height, bool fullScreen);
  void SetFullScreen(bool on) { SetResolution(width_, height_, on); }
  // Modes the display offers, largest first; empty when unknown (headless).
  std::vector<DisplayMode> resolutions() const { return backend.modes ? backend.modes() : std::vector<DisplayMode>{}; }
  int vSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int n);

  bool cursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible);
  CursorLockMode cursorLockState() const { return cursorLock_; }
  void SetCursorLockState(CursorLockMode mode);

  // Backends report the real size here (window resize, mode change).
  void ReportSize(int width, int height, bool fullScreen) {
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
  }

  struct Backend {
    std::function<void(int, int, bool)> setResolution;
    std::function<std::vector<DisplayMode>()> modes;
    std::function<void(int)> setVSync;
    std::function<void(bool)> setCursorVisible;
    std::function<void(CursorLockMode)> setCursorLock;
  } backend;

 private:
  int width_ = 1920;
  int height_ = 1080;
  bool fullScreen_ = false;
  int vSyncCount_ = 1;
  bool cursorVisible_ = true;
  CursorLockMode cursorLock_ = CursorLockMode::None;
};

}  // namespace engine
