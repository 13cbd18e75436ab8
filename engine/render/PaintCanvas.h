#pragma once
// A texture the player paints on: strokes of a round pen become opaque
// pixels of a CPU texture, and only the rectangles a stroke touched are
// sent to the GPU again.
//
//   PaintCanvas canvas(800, 800);             // transparent, red pen of 10 px
//   canvas.SetPenWidth(25);
//   canvas.BeginStroke({100, 100});
//   canvas.StrokeTo({400, 380});             // however far apart the samples
//   canvas.EndStroke();
//   renderer.material()->mainTexture = canvas.texture();
//
// Coordinates are canvas pixels with the origin at the bottom-left corner
// of the texture (its row 0) and pixel (x, y) centred on (x + 0.5, y + 0.5).
// A pen of width w paints every pixel whose centre lies within w / 2 of the
// stroke's path, so consecutive samples are joined by a capsule with round
// caps: fast strokes leave no gaps and corners stay round. Edges are hard
// (alpha 0 or 1), so a picture sampled cell by cell reads a stroke as
// either there or not.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class Transform;

class PaintCanvas {
 public:
  static constexpr int kDefaultPenWidth = 10;

  PaintCanvas(int width, int height);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }

  // Clears every pixel to (0, 0, 0, 0).
  void Reset();

  // At least one pixel.
  void SetPenWidth(int pixels);
  int penWidth() const { return penWidth_; }
  // The pen always paints opaque: the colour's alpha is replaced by 1.
  void SetPenColor(Color c);
  Color penColor() const { return penColor_; }

  void BeginStroke(Vec2 at);
  // Joins the stroke's last sample to `to`; starts a stroke when none is open.
  void StrokeTo(Vec2 to);
  void EndStroke() { stroking_ = false; }
  bool stroking() const { return stroking_; }

  // One capsule of the pen from a to b (a dot when they are the same).
  void PaintSegment(Vec2 a, Vec2 b);

  // Pixels with a non-zero alpha.
  int PaintedPixelCount() const;

  // Where a ray meets a canvas shown on `quad`: a unit quad in the local
  // x-y plane centred on its origin, texture u along local +x and v along
  // local +y (Primitives::Quad). False when the ray runs parallel to the
  // quad, points away from it, or (unless `beyondEdges`) meets its plane
  // outside the quad. Beyond the edges the pixel lies outside the canvas:
  // a stroke that leaves the canvas is painted up to its edge.
  static bool RayToCanvas(const Ray& ray, const Transform& quad, int width, int height, Vec2& pixel,
                          bool beyondEdges = false);
  // The same for a screen point (pixels, origin bottom-left) seen by `camera`.
  bool ScreenToCanvas(const Camera& camera, Vec2 screenBottomLeft, const Transform& quad, Vec2& pixel,
                      bool beyondEdges = false) const;

 private:
  std::shared_ptr<Texture> texture_;
  int penWidth_ = kDefaultPenWidth;
  Color penColor_ = Color(1, 0, 0, 1);
  uint8_t pen_[4] = {255, 0, 0, 255};
  Vec2 last_{0.0f};
  bool stroking_ = false;
};

}  // namespace engine
