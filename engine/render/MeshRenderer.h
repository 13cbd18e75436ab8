#pragma once
// Draws the MeshFilter's mesh on the same object with a material.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderedComponent.h"

namespace engine {

class GameObject;
class Mesh;
class MeshFilter;

class MeshRenderer : public RenderedComponent {
 public:
  MeshRenderer() : RenderedComponent(RenderKind::Mesh) {}
  explicit MeshRenderer(std::shared_ptr<Material> m) : MeshRenderer() { sharedMaterial = std::move(m); }

  std::shared_ptr<Material> sharedMaterial;
  // A private copy of the shared material, made on first use.
  Material& material();

  MeshFilter* filter() const;

 private:
  bool ownsCopy_ = false;
};

// A child of `parent` that shows `mesh` in `material` at a local pose (Euler
// angles in degrees): the building block of the authored 3D set.
GameObject& AddMeshPart(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                        std::shared_ptr<Material> material, Vec3 position, Vec3 scale, Vec3 euler = Vec3(0.0f));

}  // namespace engine
