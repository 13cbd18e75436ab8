#pragma once
// Draws many cubes of one picture in a single draw call. Each cube is a
// transform of its own (so a loose cube keeps its look while it falls and
// tumbles) and a UV that addresses its colour in the picture. Cubes whose
// object is inactive, or that were destroyed, are not drawn.
//
//   auto& wall = root.AddComponent<CubeWallRenderer>();
//   wall.picture = levelPicture;
//   int i = wall.AddCube(cube.transform(), {(x + 0.5f) / w, (y + 0.5f) / h});
//
// Faces that a neighbouring cube covers are not drawn: a cube inside an
// intact wall shows only its front, and its sides appear where the
// neighbour is missing, hidden or has moved out of place. Two cubes are
// neighbours when one sits exactly one cube width from the other along one
// of its axes with the same orientation and size; nothing else about the
// layout is assumed, so walls may have any pose and cubes may come back
// into place.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderedComponent.h"
#include "engine/render/Texture.h"

namespace engine {

class Transform;

// One cube as the GPU reads it: the affine model matrix as three rows,
// then u, v, the tint packed as RGBA8, and the face's light factor (1 for
// a cube drawn as its transform stands).
struct CubeInstance {
  float row0[4];
  float row1[4];
  float row2[4];
  float u, v;
  uint32_t tint;
  float shade;
};
static_assert(sizeof(CubeInstance) == 64, "instance layout is shared with the shader");

// Faces of a cube in its own axes, as bits of a face mask.
enum CubeFace : uint8_t {
  kCubeFacePosX = 1,
  kCubeFaceNegX = 2,
  kCubeFacePosY = 4,
  kCubeFaceNegY = 8,
  kCubeFacePosZ = 16,
  kCubeFaceNegZ = 32,
};
constexpr uint8_t kAllCubeFaces = 63;

// One axis of one cube that has an uncovered face on at least one side.
// The GPU draws the side facing the camera, if that side is open: a box
// never shows both faces of an axis at once.
struct WallFace {
  uint32_t packed;  // cube << 8 | open negative side << 3 | open positive side << 2 | axis
  int cube() const { return static_cast<int>(packed >> 8); }
  int axis() const { return static_cast<int>(packed & 3u); }
  bool positiveOpen() const { return (packed >> 2) & 1u; }
  bool negativeOpen() const { return (packed >> 3) & 1u; }
};
static_assert(sizeof(WallFace) == 4, "face layout is shared with the shader");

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
  // Draws the cube at `worldPose` instead of its transform's pose for as
  // long as the transform stays exactly as it is now. A cube resting in a
  // wall can so be drawn square to its neighbours (and covered by them)
  // while its body keeps whatever turn it was given; the first change of
  // the transform (it came loose, it was put elsewhere) ends it. How far
  // the body is turned from the rest pose still shows, as a little more or
  // less light on the cube's face.
  void SetRestPose(int index, const Mat4& worldPose);
  bool resting(int index) const;
  void ClearCubes();
  int cubeCount() const { return static_cast<int>(cubes_.size()); }

  // Renderer side. Re-reads only the transforms whose version moved, works
  // out which faces are uncovered and gathers them into `faces()`.
  // The instance array holds one entry per cube, by cube index (entries of
  // cubes that are not drawn are stale); only faces refer to it.
  const std::vector<CubeInstance>& BuildInstances();
  const std::vector<CubeInstance>& instances() const { return instances_; }
  const std::vector<WallFace>& faces() const { return faces_; }
  // The uncovered faces of a cube as of the last build (0: not drawn).
  uint8_t openFaces(int index) const;
  // Cubes drawn (active, alive) as of the last build.
  int visibleCubeCount() const { return visibleCount_; }
  // Bumped whenever the instance array's content changed. When the change
  // from `instancesBaseVersion()` to `instancesVersion()` touched only some
  // cubes, `changedInstances()` lists them (ascending); a base of 0 means
  // everything changed.
  uint64_t instancesVersion() const { return instancesVersion_; }
  uint64_t instancesBaseVersion() const { return instancesBase_; }
  const std::vector<int>& changedInstances() const { return changed_; }
  // Bumped whenever the face list changed.
  uint64_t facesVersion() const { return facesVersion_; }

  // GPU bookkeeping: the instance buffer and the buffer texture over it,
  // and the same for the face list.
  uint32_t gpuVbo = 0;
  uint32_t gpuTbo = 0;
  uint64_t gpuVersion = 0;
  uint64_t gpuOwner = 0;
  size_t gpuCapacity = 0;
  uint32_t gpuFaceVbo = 0;
  uint32_t gpuFaceTbo = 0;
  uint64_t gpuFaceVersion = 0;
  size_t gpuFaceCapacity = 0;
  ~CubeWallRenderer() override;

 // Cubes with a uv or tint change the next BuildInstances takes in.
  size_t pendingDataChanges() const { return dataDirty_.size(); }

 private:
  struct Cube {
    Ref<Transform> transform;
    Vec2 uv;
    uint32_t tint;
    uint64_t seenVersion = 0;
    bool wasVisible = false;
    bool inGrid = false;   // entered in the neighbour lookup
    bool inDataDirty = false;  // already listed in dataDirty_
    uint8_t open = 0;      // uncovered faces
    uint32_t mark = 0;     // de-duplicates work lists
    int nextInCell = -1;   // chain of cubes in the same lookup cell
    uint64_t cell = 0;
    float rows[12] = {};
    // The rest pose, valid while the transform's version is `restVersion`.
    bool rest = false;
    uint64_t restVersion = 0;
    float restRows[12] = {};
    float shade = 1.0f;
  };
  std::vector<Cube> cubes_;
  std::vector<CubeInstance> instances_;
  std::vector<WallFace> faces_;
  std::vector<int> changed_;
  // Cubes whose uv or tint changed, each once: a game that never draws
  // (headless) would otherwise grow it with every change.
  std::vector<int> dataDirty_;
  std::unordered_map<uint64_t, int> grid_;  // cell -> first cube
  uint64_t instancesVersion_ = 1;
  uint64_t instancesBase_ = 0;
  uint64_t facesVersion_ = 1;
  uint32_t markStamp_ = 0;
  int visibleCount_ = 0;
  bool structureChanged_ = true;

  void CheckIndex(int index) const;
  void ReadPose(Cube& c, const Transform& t);
  void GridInsert(int index);
  void GridRemove(int index);
  // The cube (other than `self`) whose centre is at `centre` with the axes
  // of `self`, or -1.
  int FindTwin(int self, const float centre[3]) const;
  template <typename F>
  void ForEachNeighbour(int index, F&& f) const;
  uint8_t ComputeOpen(int index) const;
  void WriteInstance(int index);
  void RebuildFaces();
  void MarkDataDirty(int index);
  void ClearDataDirty();
  void RebuildAll();
};

}  // namespace engine
