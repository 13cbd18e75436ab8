/*
 * Passes display and cursor requests to the installed backend hooks, keeping the vsync and cursor
 * values itself so that they read back even without a backend.
 */
#include "engine/core/Screen.h"

namespace engine {

void Screen::SetResolution(int width, int height, bool fullScreen) {
  // A non-positive size drops the whole request, including its fullscreen flag.
  if (width <= 0 || height <= 0) return;
  if (backend.setResolution) {
    backend.setResolution(width, height, fullScreen);
  } else {
    ReportSize(width, height, fullScreen);
  }
}

void Screen::SetVSyncCount(int n) {
  vSyncCount_ = n < 0 ? 0 : n;
  if (backend.setVSync) backend.setVSync(vSyncCount_);
}

void Screen::SetCursorVisible(bool visible) {
  cursorVisible_ = visible;
  if (backend.setCursorVisible) backend.setCursorVisible(visible);
}

void Screen::SetCursorLockState(CursorLockMode mode) {
  cursorLock_ = mode;
  if (backend.setCursorLock) backend.setCursorLock(mode);
}

}  // namespace engine
