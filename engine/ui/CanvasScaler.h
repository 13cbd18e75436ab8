#pragma once
// How a canvas maps interface units to pixels. The game lays its screens
// out for a reference resolution; ScaleWithScreenSize scales them to the
// real screen, matching its width, its height or a blend (in log space, so
// halving one and doubling the other cancel out).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;  // 0 width, 1 height
  float scaleFactor = 1.0f;         // ConstantPixelSize

  float ScaleFor(int width, int height) const;
};

}  // namespace engine
