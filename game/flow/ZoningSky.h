#pragma once
// The sky of one scenery day: while it exists, the main camera's sky
// gradient and the sun light take its colours.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace cubedig {

class ZoningSky : public engine::Component {
 public:
  engine::Color skyTop{0.36f, 0.62f, 0.93f, 1.0f};
  engine::Color skyHorizon{0.78f, 0.89f, 0.98f, 1.0f};
  engine::Color skyBottom{0.93f, 0.90f, 0.84f, 1.0f};
  engine::Color sunColor{1.0f, 0.97f, 0.92f, 1.0f};
  float sunIntensity = 1.0f;

  void Start() override;
  // Applies the colours now (the scenery may be built before the camera).
  void Apply();
};

}  // namespace cubedig
