/*
 * Builds a label's world matrix from its position, its scale and either the camera's axes or its
 * own.
 */
#include "engine/render/WorldLabel.h"

#include "engine/core/Transform.h"

namespace engine {

Mat4 WorldLabel::LabelMatrix(const Vec3& cameraRight, const Vec3& cameraUp) const {
  const Transform& t = transform();
  Vec3 right = faceCamera ? cameraRight : t.right();
  Vec3 up = faceCamera ? cameraUp : t.up();
  // Zero or negative pixelsPerUnit counts as 1; at 100 and scale 1, 48 pixels span 0.48 units.
  Vec3 scale = t.lossyScale() / (pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f);
  Vec3 fwd = glm::cross(right, up);
  Mat4 m(1.0f);
  m[0] = Vec4(right * scale.x, 0.0f);
  m[1] = Vec4(-up * scale.y, 0.0f);  // layout y grows downward
  m[2] = Vec4(fwd * scale.z, 0.0f);
  m[3] = Vec4(t.position(), 1.0f);
  return m;
}

}  // namespace engine
