/*
 * Turns resolution names into sizes, steps through them in list order and applies one to the
 * screen. Lookups go through a map built from the public list on first use, by Start or by
 * whichever lookup comes earlier. Applying a size also reads the saved fullscreen choice and then
 * fires the shared static event.
 */
#include "game/foundation/ResolutionManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/UsefulExtensions.h"

namespace cubedig {

std::vector<ResolutionEntry> ResolutionManager::DefaultResolutions() {
  return {
      {"1920x1080", {1920, 1080}}, {"2560x1440", {2560, 1440}}, {"1680x1050", {1680, 1050}},
      {"1600x900", {1600, 900}},   {"1366x768", {1366, 768}},   {"1280x800", {1280, 800}},
      {"1280x720", {1280, 720}},
  };
}

engine::Event<>& ResolutionManager::OnResolutionChange() {
  static engine::Event<> event;
  return event;
}

void ResolutionManager::Start() {
  engine().screen().SetVSyncCount(1);
  if (!built_) BuildMap();
}

// Runs once per instance, as built_ is never cleared; edits to the list after that do not reach
// the lookups.
void ResolutionManager::BuildMap() {
  _resolutionNameToResolutionAspect.clear();
  for (const auto& r : resolutions) _resolutionNameToResolutionAspect.TryAdd(r.resolutionName, r.resolutionAspect);
  built_ = true;
}

void ResolutionManager::SetResolution(ResolutionAspect size, bool isSteamDeck) {
  // With nothing saved the fallback 1 gives fullscreen; a saved 0 gives a window, except on a
  // Steam Deck.
  const bool fullScreen = isSteamDeck || PlatformPrefs::GetInt(FULLSCREEN_KEY, 1) == 1;
  engine().screen().SetResolution(size.width, size.height, fullScreen);
  InvokeOnResolutionChange();
}

ResolutionAspect ResolutionManager::GetResolution(const std::string& id) {
  if (!built_) BuildMap();
  if (const auto* size = _resolutionNameToResolutionAspect.Find(id)) return *size;
  if (const auto* size = _resolutionNameToResolutionAspect.Find(DefaultResolutionKey)) return *size;
  return {1920, 1080};
}

std::string ResolutionManager::GetNextResolutionKey(const std::string& currentKey) {
  if (!built_) BuildMap();
  if (_resolutionNameToResolutionAspect.empty()) return DefaultResolutionKey;
  return UsefulExtensions::GetNextKey(_resolutionNameToResolutionAspect, currentKey);
}

void ResolutionManager::InvokeOnResolutionChange() { OnResolutionChange().Invoke(); }

}  // namespace cubedig
