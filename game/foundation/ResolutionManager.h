#pragma once
// The offered display resolutions, by name, in their authored order, and
// applying one to the window. Exists once per process.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/foundation/OrderedDictionary.h"
#include "game/foundation/Singlet.h"
#include "game/foundation/SaveKeys.h"

namespace cubedig {

struct ResolutionAspect {
  int width = 0;
  int height = 0;
  friend bool operator==(const ResolutionAspect&, const ResolutionAspect&) = default;
};

struct ResolutionEntry {
  std::string resolutionName;
  ResolutionAspect resolutionAspect;
};

class ResolutionManager : public Singlet<ResolutionManager> {
 public:
  static constexpr const char* RESOUTION_KEY = FoundationKeys::Resolution;
  static constexpr const char* FULLSCREEN_KEY = FoundationKeys::Fullscreen;
  static constexpr const char* DefaultResolutionKey = "1920x1080";

  // The offered resolutions; must contain DefaultResolutionKey.
  std::vector<ResolutionEntry> resolutions = DefaultResolutions();

  // A resolution was applied.
  static engine::Event<>& OnResolutionChange();

  // Fullscreen when isSteamDeck or "Fullscreen" is 1; then tells the
  // listeners.
  void SetResolution(ResolutionAspect size, bool isSteamDeck);
  // The size under `id`, or that of "1920x1080" for an unknown id.
  ResolutionAspect GetResolution(const std::string& id);
  // The name after currentKey in list order, wrapping; the first for an
  // unknown name.
  std::string GetNextResolutionKey(const std::string& currentKey);
  void InvokeOnResolutionChange();

  void Start() override;

  static std::vector<ResolutionEntry> DefaultResolutions();

 private:
  void BuildMap();
  OrderedDictionary<std::string, ResolutionAspect> _resolutionNameToResolutionAspect;
  bool built_ = false;
};

}  // namespace cubedig
