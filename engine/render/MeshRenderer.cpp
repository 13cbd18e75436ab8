#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Material& MeshRenderer::material() {
  if (!ownsCopy_) {
    sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    ownsCopy_ = true;
  }
  return *sharedMaterial;
}

MeshFilter* MeshRenderer::filter() const { return GetComponent<MeshFilter>(); }

Mesh& MeshFilter::mesh() {
  if (!ownsCopy_) {
    sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    ownsCopy_ = true;
  }
  return *sharedMesh;
}

}  // namespace engine
