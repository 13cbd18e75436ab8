#pragma once
// Moves and zooms the drawing camera. The left button and one finger are
// the brush, so the camera pans with the right mouse button, two fingers or
// the d-pad / arrow keys, and zooms with the wheel, a pinch or the
// shoulder buttons (E / Q).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace cubedig {

class PanZoom : public engine::Component {
 public:
  float OrthoZoomOutMin = 1.0f;
  float OrthoZoomOutMax = 8.0f;
  float NonOrthoFovMin = 50.0f;
  float NonOrthoFovMax = 70.0f;
  engine::Vec2 MinCamPos{0.0f};
  engine::Vec2 MaxCamPos{0.0f};
  float XMultiply = 1.0f;
  float YMultiply = 1.0f;
  float ScrollMultiply = 1.0f;
  float SnapMultiply = 0.01f;
  // World units per second for the d-pad, zoom steps per second for the shoulders.
  float PadPanSpeed = 4.0f;
  float PadZoomSpeed = 3.0f;
  engine::Ref<engine::Camera> camera;  // this object's camera when empty

  void Start() override;
  void Update() override;

  // Moves by (dx, 0, dz) in world x and z and clamps to the pan limits.
  void Pan(float dx, float dz);
  // An increment i shrinks the view: size - i or fov - i, clamped to the range.
  void Zoom(float increment);

 private:
  engine::Camera* Cam();
  engine::Vec2 touchStart_{0.0f};
};

}  // namespace cubedig
