#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : sharedMesh(std::move(m)) {}
  std::shared_ptr<Mesh> sharedMesh;
  // A private copy on first use, so edits do not reach other objects.
  Mesh& mesh();

 private:
  bool ownsCopy_ = false;
};

}  // namespace engine
