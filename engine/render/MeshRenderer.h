#pragma once
// Draws the MeshFilter's mesh on the same object with a material.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderedComponent.h"

namespace engine {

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

}  // namespace engine
