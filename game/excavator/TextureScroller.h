#pragma once
// Scrolls the main texture of its renderer's material, so a belt looks as
// if it were running.

#include "engine/core/Engine.h"

namespace cubedig {

class TextureScroller : public engine::Component {
 public:
  // Texture widths per second along u (and v).
  float speedX = 0.0f;
  float speedY = 0.0f;

  void Update() override;
};

}  // namespace cubedig
