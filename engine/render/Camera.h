#pragma once
// A perspective (or orthographic) camera looking down its transform's +z.
// Screen points are in pixels with the origin at the bottom-left of the
// screen and z the distance along the camera's forward axis in world units,
// as game code written for the usual engine conventions expects.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderedComponent.h"

namespace engine {

class Engine;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public RenderedComponent {
 public:
  Camera() : RenderedComponent(RenderKind::Camera) {}

  // Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // The sky gradient drawn with Skybox: top of the screen, horizon, bottom.
  Color skyTop{0.36f, 0.62f, 0.93f, 1.0f};
  Color skyHorizon{0.78f, 0.89f, 0.98f, 1.0f};
  Color skyBottom{0.93f, 0.90f, 0.84f, 1.0f};
  // Cameras draw in increasing depth; a later camera draws over an earlier one.
  float depth = 0.0f;
  uint32_t cullingMask = 0xffffffffu;
  // Moves the drawn picture by this many pixels (a screen shake). Only the
  // renderer applies it: picking and the projections below ignore it, so a
  // shake never changes where a tap lands.
  Vec2 drawShift{0.0f};

  // The camera tagged "MainCamera" that is active and enabled, or null.
  static Camera* main(const Engine& engine);

  // Screen size in pixels this camera renders to (the engine's screen).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  // z is the distance from the camera along its forward axis.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Ray ScreenPointToRay(const Vec3& screen) const;
  Ray ScreenPointToRay(const Vec2& screen) const { return ScreenPointToRay(Vec3(screen, 0.0f)); }
  Ray ViewportPointToRay(const Vec3& viewport) const;
};

}  // namespace engine
