/*
 * Builds skin models as trees of game objects under a parent. Group makes a placed node, Part adds
 * a scale, mesh and material to one, and the other shape methods work out scale and rotation from
 * sizes or end points before handing over to Part. The scale sums rely on a cylinder 2 high with
 * radius 0.5 and on a box with sides of 1.
 */
#include "game/skins/SkinKit.h"

#include <cmath>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace cubedig {

using engine::Vec3;

engine::GameObject& SkinKit::Group(engine::GameObject& parent, const std::string& name, Vec3 pos, Vec3 euler) const {
  engine::GameObject& go = parent.engine().CreateGameObject(name, &parent.transform());
  // The layer is copied once, at creation, so the parent must already be on its final layer when
  // parts are added.
  go.SetLayer(parent.layer());
  go.transform().SetLocalPosition(pos);
  go.transform().SetLocalEulerAngles(euler);
  return go;
}

engine::GameObject& SkinKit::Part(engine::GameObject& parent, const std::string& name,
                                  std::shared_ptr<engine::Mesh> mesh, const MaterialRef& material, Vec3 pos,
                                  Vec3 scale, Vec3 euler) const {
  engine::GameObject& go = Group(parent, name, pos, euler);
  go.transform().SetLocalScale(scale);
  go.AddComponent<engine::MeshFilter>(std::move(mesh));
  go.AddComponent<engine::MeshRenderer>(material);
  return go;
}

// Radius 0.4 and thickness 0.1 become the scale (0.8, 0.05, 0.8). The quarter turn about x lays
// the cylinder's axis along z.
engine::GameObject& SkinKit::Disc(engine::GameObject& parent, const std::string& name, const MaterialRef& material,
                                  Vec3 pos, float radius, float thickness, int sides) const {
  return Part(parent, name, engine::Primitives::Cylinder(sides), material, pos,
              {radius * 2.0f, thickness * 0.5f, radius * 2.0f}, {90.0f, 0.0f, 0.0f});
}

engine::GameObject& SkinKit::Beam(engine::GameObject& parent, const std::string& name, const MaterialRef& material,
                                  Vec3 from, Vec3 to, float width, float depth, Vec3 up) const {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  engine::GameObject& go =
      Part(parent, name, engine::Primitives::Box(), material, (from + to) * 0.5f, {width, depth, length});
  // A beam without length has no direction, and dividing by its length would fail, so it keeps its
  // default rotation.
  if (length > 1e-5f) {
    Vec3 u = up;
    // A beam parallel to `up` leaves its roll undefined. With the default `up` this happens to
    // beams along z, which use +y instead.
    if (glm::length(glm::cross(d / length, u)) < 1e-3f) u = Vec3(0.0f, 1.0f, 0.0f);
    go.transform().SetLocalRotation(engine::Rotation::LookRotation(d / length, u));
  }
  return go;
}

engine::GameObject& SkinKit::Pointed(engine::GameObject& parent, const std::string& name,
                                     std::shared_ptr<engine::Mesh> mesh, const MaterialRef& material, Vec3 from,
                                     Vec3 to, float radius) const {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  engine::GameObject& go =
      Part(parent, name, std::move(mesh), material, (from + to) * 0.5f, {radius * 2.0f, length * 0.5f, radius * 2.0f});
  if (length > 1e-5f) {
    const Vec3 f = d / length;
    // Within about 8 degrees of vertical, +y is too close to the direction to fix the roll, so z
    // takes over.
    const Vec3 up = std::fabs(f.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    // The mesh's +y is first turned onto +z, then +z onto the direction.
    go.transform().SetLocalRotation(engine::Rotation::LookRotation(f, up) * engine::Rotation::Euler(90.0f, 0.0f, 0.0f));
  }
  return go;
}

// Four parts from 45 degrees land at 45, 135, 225 and 315; the start is not repeated. A count of
// zero or less places nothing.
void SkinKit::Around(int count, float startDegrees, const std::function<void(int, float)>& place) {
  for (int i = 0; i < count; ++i) place(i, startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count));
}

MaterialRef SkinKit::Paint(engine::Color c, const std::string& name) { return engine::Material::Lit(c, name); }

MaterialRef SkinKit::Glow(engine::Color c, float glow, const std::string& name) {
  auto m = engine::Material::Lit(c, name);
  m->emission = engine::Color(c.r * glow, c.g * glow, c.b * glow, 1.0f);
  return m;
}

// Moves each channel by |t| of the way to white or black: 0.5 becomes 0.6 at t = 0.2 and 0.4 at
// -0.2. Keep t within -1 to 1, as nothing is clamped; alpha is unchanged.
engine::Color SkinKit::Shade(engine::Color c, float t) {
  const float target = t > 0.0f ? 1.0f : 0.0f, k = std::fabs(t);
  return {c.r + (target - c.r) * k, c.g + (target - c.g) * k, c.b + (target - c.b) * k, c.a};
}

}  // namespace cubedig
