/*
 * Gives renderers and filters a private material or mesh on first mutable access, and assembles
 * child objects that carry both components.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Material& MeshRenderer::material() {
  if (!ownsCopy_) {
    // The copy replaces the shared pointer itself, so later draws see the edits; a null material
    // becomes a default one.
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

GameObject& AddMeshPart(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                        std::shared_ptr<Material> material, Vec3 position, Vec3 scale, Vec3 euler) {
  // Parented at creation, so position, rotation and scale below are relative to the parent.
  GameObject& go = parent.engine().CreateGameObject(name, &parent.transform());
  go.transform().SetLocalPosition(position);
  go.transform().SetLocalEulerAngles(euler);
  go.transform().SetLocalScale(scale);
  go.AddComponent<MeshFilter>(std::move(mesh));
  go.AddComponent<MeshRenderer>(std::move(material));
  return go;
}

}  // namespace engine
