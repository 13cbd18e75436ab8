#pragma once
// The drawing screen's canvas: owns the paint texture shown on a quad in
// front of the drawing camera and turns the player's pointer into strokes.
//
// The mouse paints with its left button wherever it was pressed on the
// canvas (a press on a button or a panel never paints). A controller moves
// a cursor with the stick and paints while A is held; A over a button
// presses that button, so the whole screen works without a mouse.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/PaintCanvas.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace cubedig {

class DrawingCanvas : public engine::Component {
 public:
  // The generator samples an 80 x 80 grid at (10x + 5, 10y + 5).
  static constexpr int kSize = 800;

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> quad;
  // The controller's cursor; hidden until the stick is used.
  engine::Ref<engine::RectTransform> cursor;
  float cursorSpeed = 900.0f;  // reference pixels per second at full tilt

  DrawingCanvas();

  engine::PaintCanvas& canvas() { return *canvas_; }
  const engine::PaintCanvas& canvas() const { return *canvas_; }

  // The operations the rest of the screen uses.
  void ResetCanvas();
  void SetPenWidth(int pixels);
  void SetPenColor(engine::Color c);

  // Top-left screen pixels of the controller's cursor.
  engine::Vec2 cursorPosition() const { return cursorPos_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Paints towards a top-left screen point; false when the camera cannot see the canvas's plane there.
  bool PaintAt(engine::Vec2 topLeft);
  void MoveCursor();

  std::unique_ptr<engine::PaintCanvas> canvas_;
  bool mousePainting_ = false;
  bool padPainting_ = false;
  bool padOnUi_ = false;
  bool cursorShown_ = false;
  engine::Vec2 cursorPos_{960.0f, 540.0f};
};

}  // namespace cubedig
