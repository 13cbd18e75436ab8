#pragma once
// Draws many cubes of one picture in a single instanced draw call. Each
// cube is a transform of its own (so a loose cube keeps its look while it
// falls and tumbles) and a UV that addresses its colour in the picture.
// Cubes whose object is inactive, or that were destroyed, are not drawn.
//
//   auto& wall = root.AddComponent<CubeWallRenderer>();
//   wall.picture = levelPicture;
//   int i = wall.AddCube(cube.transform(), {(x + 0.5f) / w, (y + 0.5f) / h});

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderedComponent.h"
#include "engine/render/Texture.h"

namespace engine {

class Transform;

// One instance as the GPU reads it: the affine model matrix as three rows,
// then u, v, the tint packed as RGBA8, and a spare word.
struct CubeInstance {
  float row0[4];
  float row1[4];
  float row2[4];
  float u, v;
  uint32_t tint;
  float spare;
};
static_assert(sizeof(CubeInstance) == 64, "instance layout is shared with the shader");

class CubeWallRenderer : public RenderedComponent {
 public:
  CubeWallRenderer() : RenderedComponent(RenderKind::Wall) {}

  // Colours come from here; point-sampled at each cube's UV.
  std::shared_ptr<Texture> picture;
  // Optional: its colour tints every cube; `lit` and `optimised` pick the
  // shading (the optimised wall drops the bevel shading).
  std::shared_ptr<Material> material;
  // Width of the darkened rim of each face, as a fraction of the face, and
  // how dark it gets: the bevel that makes a wall of small cubes read as cubes.
  float bevelWidth = 0.14f;
  float bevelDarkness = 0.30f;

  // Returns the cube's index (stable until ClearCubes).
  int AddCube(Transform& cube, Vec2 uv, Color tint = Color::White());
  void SetUv(int index, Vec2 uv);
  Vec2 uv(int index) const;
  void SetTint(int index, Color tint);
  void SetCubeTransform(int index, Transform& cube);
  void ClearCubes();
  int cubeCount() const { return static_cast<int>(cubes_.size()); }

  // Gathers the visible cubes into the instance array (renderer side).
  // Re-reads only transforms whose version moved.
  const std::vector<CubeInstance>& BuildInstances();
  const std::vector<CubeInstance>& instances() const { return instances_; }
  // Bumped whenever the instance array's content changed.
  uint64_t instancesVersion() const { return instancesVersion_; }

  // GPU bookkeeping: the instance buffer and the buffer texture over it.
  uint32_t gpuVbo = 0;
  uint32_t gpuTbo = 0;
  uint64_t gpuVersion = 0;
  uint64_t gpuOwner = 0;
  size_t gpuCapacity = 0;
  ~CubeWallRenderer() override;

 private:
  struct Cube {
    Ref<Transform> transform;
    Vec2 uv;
    uint32_t tint;
    uint64_t seenVersion = 0;
    bool wasVisible = false;
    float rows[12];
  };
  std::vector<Cube> cubes_;
  std::vector<CubeInstance> instances_;
  uint64_t instancesVersion_ = 1;
  bool structureChanged_ = true;
  void CheckIndex(int index) const;
};

}  // namespace engine
