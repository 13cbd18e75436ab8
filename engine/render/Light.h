#pragma once
// The scene's directional light: it shines along its transform's +z. The
// renderer uses the first active light; the ambient term lives in the
// renderer's RenderSettings.

#include "engine/core/Math.h"
#include "engine/render/RenderedComponent.h"

namespace engine {

class Light : public RenderedComponent {
 public:
  Light() : RenderedComponent(RenderKind::Light) {}
  Color color{1.0f, 0.97f, 0.92f, 1.0f};
  float intensity = 1.0f;
};

}  // namespace engine
