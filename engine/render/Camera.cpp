/*
 * Builds the view and projection matrices and converts points between world, viewport and screen
 * pixels. Screen conversions go through their viewport counterparts, and the way back to the world
 * goes through a ray. Nothing is cached, so each call uses the current transform, fields and
 * screen size.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Takes the first match in the order the engine lists tagged objects, passing over disabled
// cameras.
Camera* Camera::main(const Engine& engine) {
  for (GameObject* go : engine.FindGameObjectsWithTag("MainCamera"))
    for (Camera* cam : go->GetComponents<Camera>())
      if (cam->isActiveAndEnabled()) return cam;
  return nullptr;
}

int Camera::pixelWidth() const { return engine().screen().width(); }
int Camera::pixelHeight() const { return engine().screen().height(); }
float Camera::aspect() const { return engine().screen().aspect(); }

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Leaves out the transform's scale, so a scaled parent does not distort the view.
  Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  // View space is left-handed (+z forward), hence the LH projections.
  if (orthographic) {
    // Size 5 at aspect 2 shows 20 by 10 units.
    float h = orthographicSize, w = h * aspectRatio;
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspectRatio, nearClipPlane, farClipPlane);
}

Mat4 Camera::projectionMatrix() const { return ProjectionMatrix(aspect()); }

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
  Vec4 clip = projectionMatrix() * view;
  // In perspective, w is 0 for points in the camera's own plane; this avoids dividing by zero.
  float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  Mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  Vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  // Depths -1 and 1 are the near and far planes in the NO projections. The viewport's z is
  // ignored.
  Vec4 n = inv * Vec4(ndc, -1.0f, 1.0f);
  Vec4 f = inv * Vec4(ndc, 1.0f, 1.0f);
  Vec3 nearP = Vec3(n) / n.w, farP = Vec3(f) / f.w;
  return Ray(nearP, farP - nearP);
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
  return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()),
                             screen.y / static_cast<float>(pixelHeight()), 0.0f});
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  Ray r = ScreenPointToRay(screen);
  // Walk the ray until the point is `z` in front of the camera plane.
  const Transform& t = transform();
  Vec3 fwd = t.forward();
  float along = glm::dot(r.direction, fwd);
  // A ray parallel to the camera plane never reaches the requested depth.
  if (std::fabs(along) < 1e-6f) return r.origin;
  // Starting 0.3 in front with `along` 0.8, depth 10 needs d = 9.7 / 0.8 = 12.125.
  float d = (screen.z - glm::dot(r.origin - t.position(), fwd)) / along;
  return r.GetPoint(d);
}

}  // namespace engine
