#pragma once
// Shrinks its own interface object to 0.9 on 16:10 and 4:3 displays, where
// the layout made for 16:9 would otherwise touch the screen's edges.

#include <string>

#include "engine/core/Engine.h"

namespace cubedig {

class ResolutionUiWindowScaleChanger : public engine::Component {
 public:
  static constexpr float kNarrowScale = 0.9f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The scale for a saved resolution name alone.
  static float ScaleForName(const std::string& resolutionName);
  // The scale once the real screen size is known.
  static float ScaleFor(const std::string& resolutionName, int width, int height);

  // The 16:9 and ultra-wide sizes need nothing beyond the default scale;
  // named so a scene can bind a size-specific tweak to them.
  void Set1920x1080() {}
  void Set1280x720() {}
  void Set1366x768() {}
  void Set1600x900() {}
  void Set1760x990() {}
  void Set3440x1400() {}

 private:
  void OnResolutionChange();
  engine::Routine Handle();
  void ApplyScale(float scale);
  engine::EventToken token_ = 0;
};

}  // namespace cubedig
