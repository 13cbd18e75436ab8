/*
 * Rescales the object in two passes when the resolution changes, and once shortly after Start. The
 * first pass uses the saved name, so a scale is in place at once; the second uses the measured
 * window size.
 */
#include "game/shell/ResolutionUiWindowScaleChanger.h"

#include <cmath>

#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/ResolutionManager.h"

namespace cubedig {

float ResolutionUiWindowScaleChanger::ScaleForName(const std::string& name) {
  return name == "1280x800" || name == "1680x1050" ? kNarrowScale : 1.0f;
}

float ResolutionUiWindowScaleChanger::ScaleFor(const std::string& name, int width, int height) {
  if (height > 0) {
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    // 1280 x 800 gives 1.6 and 1024 x 768 gives 1.333, so both shrink; 1366 x 768 gives 1.779 and
    // goes on to the name check.
    if (std::fabs(ratio - 1.6f) < 0.01f || std::fabs(ratio - 4.0f / 3.0f) < 0.01f) return kNarrowScale;
  }
  return ScaleForName(name);
}

void ResolutionUiWindowScaleChanger::Awake() {
  token_ = ResolutionManager::OnResolutionChange().Subscribe([this] { OnResolutionChange(); }, this);
}

void ResolutionUiWindowScaleChanger::Start() {
  Invoke("OnResolutionChange", [this] { OnResolutionChange(); }, 0.1f);
}

// The event is static and the handler holds `this`, so the subscription must not outlive the
// component.
void ResolutionUiWindowScaleChanger::OnDestroy() { ResolutionManager::OnResolutionChange().Unsubscribe(token_); }

void ResolutionUiWindowScaleChanger::OnResolutionChange() {
  // A hidden object skips the change and starts no coroutine.
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(Handle());
}

void ResolutionUiWindowScaleChanger::ApplyScale(float scale) { transform().SetLocalScale(engine::Vec3(scale)); }

engine::Routine ResolutionUiWindowScaleChanger::Handle() {
  const std::string name =
      PlatformPrefs::GetString(ResolutionManager::RESOUTION_KEY, ResolutionManager::DefaultResolutionKey);
  ApplyScale(ScaleForName(name));
  // The window reports its new size a few frames after the request.
  for (int i = 0; i < 3; ++i) co_await engine::Wait::EndOfFrame();
  const engine::Screen& screen = engine().screen();
  ApplyScale(ScaleFor(name, screen.width(), screen.height()));
}

}  // namespace cubedig
