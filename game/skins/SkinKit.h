#pragma once
// The small toolbox the skin models are assembled with: named visual
// parts (a mesh and a material, no physics) placed by position, scale and
// rotation, beams laid between two points, and rings of repeated parts.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace cubedig {

using MaterialRef = std::shared_ptr<engine::Material>;

class SkinKit {
 public:
  explicit SkinKit(engine::GameObject& root) : root_(root) {}

  engine::GameObject& root() const { return root_; }

  // An empty holder (for parts that move together).
  engine::GameObject& Group(engine::GameObject& parent, const std::string& name, engine::Vec3 pos,
                            engine::Vec3 euler = engine::Vec3(0.0f)) const;
  engine::GameObject& Part(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           const MaterialRef& material, engine::Vec3 pos, engine::Vec3 scale,
                           engine::Vec3 euler = engine::Vec3(0.0f)) const;
  // A disc of `radius` and `thickness` facing z, centred at `pos`.
  engine::GameObject& Disc(engine::GameObject& parent, const std::string& name, const MaterialRef& material,
                           engine::Vec3 pos, float radius, float thickness, int sides = 32) const;
  // A box of cross-section `width` x `depth` from `from` to `to`, its depth
  // turned toward `up` (facing the viewer by default).
  engine::GameObject& Beam(engine::GameObject& parent, const std::string& name, const MaterialRef& material,
                           engine::Vec3 from, engine::Vec3 to, float width, float depth,
                           engine::Vec3 up = engine::Vec3(0.0f, 0.0f, -1.0f)) const;
  // A mesh built along +y (cones, spikes, gems, cylinders: 2 high) stood
  // from `from` to `to` with the given radius.
  engine::GameObject& Pointed(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                              const MaterialRef& material, engine::Vec3 from, engine::Vec3 to, float radius) const;
  // Calls `place(i, degrees)` for `count` parts spread evenly round z.
  static void Around(int count, float startDegrees, const std::function<void(int, float)>& place);

  static MaterialRef Paint(engine::Color c, const std::string& name);
  // Lit paint that also glows a little (gems, lava, lights).
  static MaterialRef Glow(engine::Color c, float glow, const std::string& name);
  // The colour lighter (t > 0, toward white) or darker (t < 0, toward black).
  static engine::Color Shade(engine::Color c, float t);

 private:
  engine::GameObject& root_;
};

}  // namespace cubedig
