#pragma once
// A text label placed in the world (coin values, names over machines). The
// renderer asks the registered text layout (Renderer::SetLabelLayout, set
// by the interface kit's text engine) for the glyph quads in pixels and
// draws them at the label's position, depth-tested, scaled by
// 1 / pixelsPerUnit, optionally turned toward the camera.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderedComponent.h"

namespace engine {

class WorldLabel : public RenderedComponent {
 public:
  WorldLabel() : RenderedComponent(RenderKind::Label) {}
  std::string text;
  Color color = Color::White();
  float fontSize = 48.0f;       // pixels of the layout
  float pixelsPerUnit = 100.0f; // layout pixels per world unit
  bool faceCamera = true;

  // Maps layout pixels (x right, y down, origin at the label's centre) to
  // the world, given the camera's right and up axes.
  Mat4 LabelMatrix(const Vec3& cameraRight, const Vec3& cameraUp) const;
};

}  // namespace engine
