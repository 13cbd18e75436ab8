/*
 * Turns touch, mouse, pad and wheel input into camera movement once per frame. Update scales each
 * input by the frame time and hands it to Pan or Zoom, which do the clamping, so every source
 * obeys the same limits. Start puts the limits in order first, because std::clamp needs a low
 * bound no greater than the high one.
 */
#include "game/drawing/PanZoom.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

namespace cubedig {

namespace {

// A range authored the wrong way round would pin the camera to one edge.
void Order(float& lo, float& hi, const char* what) {
  if (lo <= hi) return;
  engine::Log::Warning(std::string("PanZoom: ") + what + " limits are reversed; swapped");
  std::swap(lo, hi);
}

}  // namespace

// An assigned camera takes precedence; otherwise this object's own is looked up and kept. The
// result is null when there is neither, which Pan and Zoom check.
engine::Camera* PanZoom::Cam() {
  if (!camera) camera = GetComponent<engine::Camera>();
  return camera.Get();
}

void PanZoom::Start() {
  Order(MinCamPos.x, MaxCamPos.x, "x");
  // The y of the limit vectors bounds world z, hence the name in the warning.
  Order(MinCamPos.y, MaxCamPos.y, "z");
  Order(OrthoZoomOutMin, OrthoZoomOutMax, "zoom");
  Order(NonOrthoFovMin, NonOrthoFovMax, "field of view");
  // Zero steps still clamp: an orthographic size of 10 with the default maximum of 8 becomes 8
  // here.
  Pan(0.0f, 0.0f);
  Zoom(0.0f);
}

void PanZoom::Pan(float dx, float dz) {
  engine::Camera* cam = Cam();
  if (!cam) return;
  engine::Transform& t = cam->transform();
  engine::Vec3 p = t.position();
  p.x = std::clamp(p.x + dx, MinCamPos.x, MaxCamPos.x);
  p.z = std::clamp(p.z + dz, MinCamPos.y, MaxCamPos.y);
  // A NaN slips through the clamp, so it is caught here before it can reach the transform.
  if (std::isfinite(p.x) && std::isfinite(p.z)) t.SetPosition(p);
}

void PanZoom::Zoom(float increment) {
  engine::Camera* cam = Cam();
  if (!cam || !std::isfinite(increment)) return;
  if (cam->orthographic)
    cam->orthographicSize = std::clamp(cam->orthographicSize - increment, OrthoZoomOutMin, OrthoZoomOutMax);
  else
    cam->fieldOfView = std::clamp(cam->fieldOfView - increment, NonOrthoFovMin, NonOrthoFovMax);
}

void PanZoom::Update() {
  const engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
  if (!input) return;
  const float dt = engine().time().DeltaTime();

  // The mouse is listed as a touch while its button is down; a pinch is
  // two fingers.
  std::vector<const engine::Touch*> fingers;
  // Skipping id 0 keeps a held mouse button from counting as half of a pinch.
  for (const engine::Touch& t : input->touches())
    if (t.fingerId != 0) fingers.push_back(&t);

  if (fingers.size() == 2) {
    const engine::Touch& a = *fingers[0];
    const engine::Touch& b = *fingers[1];
    // Last frame's positions are rebuilt from the deltas, so no pinch state is kept between
    // frames. Fingers 100 apart now and 90 before give 10, which zooms in.
    const engine::Vec2 a0 = a.position - a.deltaPosition, b0 = b.position - b.deltaPosition;
    const float d1 = engine::Vector::Distance(a.position, b.position);
    const float d0 = engine::Vector::Distance(a0, b0);
    Zoom((d1 - d0) * dt * SnapMultiply);
    // Both fingers dragging together move the canvas with them (screen y
    // grows down in touch positions).
    const engine::Vec2 mid = 0.5f * (a.deltaPosition + b.deltaPosition);
    // The camera moves against the fingers so that the picture follows them; in y the downward
    // screen axis already supplies the minus sign.
    Pan(-mid.x * dt * XMultiply, mid.y * dt * YMultiply);
  } else {
    const engine::Vec2 p = input->pointerPositionBottomLeft();
    if (input->GetMouseButtonDown(1)) touchStart_ = p;
    if (input->GetMouseButton(1)) {
      const engine::Vec2 d = touchStart_ - p;
      Pan(d.x * dt * XMultiply, d.y * dt * YMultiply);
      // Starting over from the current point makes each frame pan by its own step, not by the
      // whole drag so far.
      touchStart_ = p;
    }
  }

  using engine::InputAction::Down;
  using engine::InputAction::Left;
  using engine::InputAction::Right;
  using engine::InputAction::Up;
  // Opposite directions held together cancel to zero.
  const float px = (input->GetButton(Right) ? 1.0f : 0.0f) - (input->GetButton(Left) ? 1.0f : 0.0f);
  const float pz = (input->GetButton(Up) ? 1.0f : 0.0f) - (input->GetButton(Down) ? 1.0f : 0.0f);
  if (px != 0.0f || pz != 0.0f) Pan(px * PadPanSpeed * dt, pz * PadPanSpeed * dt);

  Zoom(input->mouseScrollDelta().y * dt * ScrollMultiply);
  const float pad = (input->GetButton(engine::InputAction::RTrigger) ? 1.0f : 0.0f) -
                    (input->GetButton(engine::InputAction::LTrigger) ? 1.0f : 0.0f);
  if (pad != 0.0f) Zoom(pad * PadZoomSpeed * dt);
}

}  // namespace cubedig
