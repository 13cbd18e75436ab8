/*
 * Turns a wall of cubes into per-cube instance data and a list of the faces that no equal
 * neighbour covers. BuildInstances does the work: it rebuilds everything after a structural
 * change, and otherwise updates only the cubes that moved, their neighbours and those with new uv
 * or tint. Neighbours are found through grid_, a hash of rounded centres whose entries head linked
 * lists running through the cubes. Setters only record changes, which reach the instances at the
 * next BuildInstances.
 */
#include "engine/render/CubeWallRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GpuRelease.h"

namespace engine {

namespace {

uint32_t Pack(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// Neighbour lookup cells: centres rounded to 1/1024 of a unit. Cubes of a
// wall sit on a lattice computed in floats, so a centre may land next to a
// cell boundary; lookups then probe both cells.
constexpr double kCellsPerUnit = 1024.0;
// 21 bits for each axis, so three fit in one 64-bit key. Negative cells wrap, and centres 2048
// units apart share a key; FindTwin compares the real poses, so a shared key costs time but gives
// no false match.
constexpr uint64_t kCellMask = (1u << 21) - 1;

uint64_t CellKey(int64_t x, int64_t y, int64_t z) {
  return (static_cast<uint64_t>(x) & kCellMask) | ((static_cast<uint64_t>(y) & kCellMask) << 21) |
         ((static_cast<uint64_t>(z) & kCellMask) << 42);
}

uint64_t CellOf(const float p[3]) {
  return CellKey(std::llround(p[0] * kCellsPerUnit), std::llround(p[1] * kCellsPerUnit),
                 std::llround(p[2] * kCellsPerUnit));
}

// The rows form a 3 by 4 matrix, row by row, with the position in the last column.
void Centre(const float rows[12], float out[3]) {
  out[0] = rows[3];
  out[1] = rows[7];
  out[2] = rows[11];
}

// Column k is the cube's edge vector along its local axis k. Its length is the cube's size, so
// adding it to the centre gives the centre of an adjoining equal cube.
void Axis(const float rows[12], int k, float out[3]) {
  out[0] = rows[k];
  out[1] = rows[4 + k];
  out[2] = rows[8 + k];
}

// Two bits per axis, positive side first: the negative side of axis 1 is bit 3, value 8.
uint8_t FaceBit(int axis, bool positive) { return static_cast<uint8_t>(1u << (2 * axis + (positive ? 0 : 1))); }

}  // namespace

CubeWallRenderer::~CubeWallRenderer() {
  // GPU objects are handed to a release queue along with their owner instead of being deleted
  // here. A zero handle has nothing to release.
  if (gpuVbo) gpu::QueueMeshRelease(0, gpuVbo, 0, gpuOwner);
  if (gpuTbo) gpu::QueueTextureRelease(gpuTbo, gpuOwner);
  if (gpuFaceVbo) gpu::QueueMeshRelease(0, gpuFaceVbo, 0, gpuOwner);
  if (gpuFaceTbo) gpu::QueueTextureRelease(gpuFaceTbo, gpuOwner);
}

void CubeWallRenderer::CheckIndex(int index) const {
  if (index < 0 || index >= cubeCount())
    throw std::out_of_range("CubeWallRenderer: cube index " + std::to_string(index) + " out of range (" +
                            std::to_string(cubeCount()) + " cubes)");
}

// The returned index stays valid until ClearCubes. The new cube has no instance until the full
// rebuild requested here.
int CubeWallRenderer::AddCube(Transform& cube, Vec2 uv, Color tint) {
  Cube c;
  c.transform = Ref<Transform>(&cube);
  c.uv = uv;
  c.tint = Pack(tint);
  cubes_.push_back(c);
  structureChanged_ = true;
  return cubeCount() - 1;
}

void CubeWallRenderer::MarkDataDirty(int index) {
  Cube& c = cubes_[static_cast<size_t>(index)];
  // The flag keeps a cube from being listed twice, however often its uv or tint is set between
  // builds.
  if (c.inDataDirty) return;
  c.inDataDirty = true;
  dataDirty_.push_back(index);
}

void CubeWallRenderer::ClearDataDirty() {
  for (int i : dataDirty_) cubes_[static_cast<size_t>(i)].inDataDirty = false;
  dataDirty_.clear();
}

void CubeWallRenderer::SetUv(int index, Vec2 uv) {
  CheckIndex(index);
  cubes_[static_cast<size_t>(index)].uv = uv;
  MarkDataDirty(index);
}

Vec2 CubeWallRenderer::uv(int index) const {
  CheckIndex(index);
  return cubes_[static_cast<size_t>(index)].uv;
}

void CubeWallRenderer::SetTint(int index, Color tint) {
  CheckIndex(index);
  cubes_[static_cast<size_t>(index)].tint = Pack(tint);
  MarkDataDirty(index);
}

void CubeWallRenderer::SetCubeTransform(int index, Transform& cube) {
  CheckIndex(index);
  Cube& c = cubes_[static_cast<size_t>(index)];
  // The index, uv and tint stay with the slot. The rest pose is dropped because its version number
  // belonged to the previous transform.
  c.transform = Ref<Transform>(&cube);
  c.seenVersion = 0;
  c.rest = false;
  c.shade = 1.0f;
  structureChanged_ = true;
}

void CubeWallRenderer::ClearCubes() {
  cubes_.clear();
  // The queued indices would point past the end of the emptied list. The grid may stay stale,
  // since the forced rebuild clears it before use.
  dataDirty_.clear();
  structureChanged_ = true;
}

// Answers as of the last BuildInstances; a cube hidden at that time reports no faces.
uint8_t CubeWallRenderer::openFaces(int index) const {
  CheckIndex(index);
  const Cube& c = cubes_[static_cast<size_t>(index)];
  return c.wasVisible ? c.open : 0;
}

// Makes the cube draw at worldPose instead of its transform's own pose, for as long as the
// transform's version stays the same. Does nothing if the transform is gone.
void CubeWallRenderer::SetRestPose(int index, const Mat4& worldPose) {
  CheckIndex(index);
  Cube& c = cubes_[static_cast<size_t>(index)];
  Transform* t = c.transform.Get();
  if (!t) return;
  c.rest = true;
  c.restVersion = t->version();
  // glm indexes by column first, so this transposes into rows and drops the constant last row.
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k) c.restRows[r * 4 + k] = worldPose[k][r];
  // The body's face normal seen in the rest pose's axes: turned up, it
  // catches a little more of the sky; turned down, a little less.
  const Mat4& m = t->localToWorldMatrix();
  const Vec3 face = -Vector::Normalized(Vec3(m[2]));
  const Vec3 up = Vector::Normalized(Vec3(worldPose[1]));
  const Vec3 side = Vector::Normalized(Vec3(worldPose[0]));
  // A face with `up` at 0.2 and `side` at 0 gets 1.09. Facing straight up would give 1.45, which
  // the clamp holds to 1.15.
  c.shade = Mathf::Clamp(1.0f + 0.45f * glm::dot(face, up) + 0.18f * glm::dot(face, side), 0.85f, 1.15f);
  // The transform itself has not changed, so without this mismatch BuildInstances would not notice
  // the new pose.
  c.seenVersion = ~0ull;  // re-read at the next build
}

bool CubeWallRenderer::resting(int index) const {
  CheckIndex(index);
  const Cube& c = cubes_[static_cast<size_t>(index)];
  const Transform* t = c.transform.Get();
  return c.rest && t && t->version() == c.restVersion;
}

void CubeWallRenderer::ReadPose(Cube& c, const Transform& t) {
  c.seenVersion = t.version();
  // The rest pose holds only while the version matches. Once the transform changes, the rest pose
  // is dropped for good, even if the cube later returns to the same place.
  if (c.rest && c.restVersion == t.version()) {
    std::memcpy(c.rows, c.restRows, sizeof c.rows);
    return;
  }
  c.rest = false;
  c.shade = 1.0f;
  const Mat4& m = t.localToWorldMatrix();
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k) c.rows[r * 4 + k] = m[k][r];
}

// Needs up-to-date rows. The new cube becomes the head of its cell's list: adding 7 to a cell
// holding 4 gives 7, then 4, then -1. The key is kept in c.cell so that GridRemove finds the same
// cell after the rows change.
void CubeWallRenderer::GridInsert(int index) {
  Cube& c = cubes_[static_cast<size_t>(index)];
  float p[3];
  Centre(c.rows, p);
  c.cell = CellOf(p);
  auto [it, fresh] = grid_.try_emplace(c.cell, index);
  c.nextInCell = fresh ? -1 : it->second;
  it->second = index;
  c.inGrid = true;
}

void CubeWallRenderer::GridRemove(int index) {
  Cube& c = cubes_[static_cast<size_t>(index)];
  if (!c.inGrid) return;
  c.inGrid = false;
  auto it = grid_.find(c.cell);
  if (it == grid_.end()) return;
  // A head is replaced by its successor, or the entry is erased if it was alone; any other cube is
  // unlinked from the one before it.
  if (it->second == index) {
    if (c.nextInCell < 0)
      grid_.erase(it);
    else
      it->second = c.nextInCell;
  } else {
    for (int j = it->second; j >= 0; j = cubes_[static_cast<size_t>(j)].nextInCell)
      if (cubes_[static_cast<size_t>(j)].nextInCell == index) {
        cubes_[static_cast<size_t>(j)].nextInCell = c.nextInCell;
        break;
      }
  }
  c.nextInCell = -1;
}

// Finds a cube centred at `centre` whose axes also match those of `self`, or returns -1. A cube
// turned or sized differently does not count, as it might not cover the whole face.
int CubeWallRenderer::FindTwin(int self, const float centre[3]) const {
  const Cube& a = cubes_[static_cast<size_t>(self)];
  // A thousandth of the cube's size: well above float noise on a lattice,
  // far below any visible gap.
  float size = 0.0f;
  for (int k = 0; k < 3; ++k) {
    float ax[3];
    Axis(a.rows, k, ax);
    size = std::max(size, std::sqrt(ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2]));
  }
  const float tol = 1e-3f * size;
  int64_t lo[3], hi[3];
  for (int d = 0; d < 3; ++d) {
    double s = static_cast<double>(centre[d]) * kCellsPerUnit;
    lo[d] = hi[d] = std::llround(s);
    double frac = s - std::floor(s);
    // A centre within 0.05 of a rounding boundary could have been stored on either side. At 512.48
    // both 512 and 513 are searched, at 512.2 only 512; at worst this makes eight cells.
    if (std::fabs(frac - 0.5) < 0.05) {
      lo[d] = static_cast<int64_t>(std::floor(s));
      hi[d] = lo[d] + 1;
    }
  }
  for (int64_t x = lo[0]; x <= hi[0]; ++x)
    for (int64_t y = lo[1]; y <= hi[1]; ++y)
      for (int64_t z = lo[2]; z <= hi[2]; ++z) {
        auto it = grid_.find(CellKey(x, y, z));
        if (it == grid_.end()) continue;
        for (int j = it->second; j >= 0; j = cubes_[static_cast<size_t>(j)].nextInCell) {
          if (j == self) continue;
          const Cube& b = cubes_[static_cast<size_t>(j)];
          bool same = true;
          for (int r = 0; r < 3 && same; ++r) {
            same = std::fabs(b.rows[r * 4 + 3] - centre[r]) <= tol;
            for (int k = 0; k < 3 && same; ++k) same = std::fabs(b.rows[r * 4 + k] - a.rows[r * 4 + k]) <= tol;
          }
          if (same) return j;
        }
      }
  return -1;
}

// Looks one edge length out on both sides of each axis and calls f with the neighbour's index, the
// axis and whether it lies on the positive side. It uses the stored rows, so these must match what
// is in the grid.
template <typename F>
void CubeWallRenderer::ForEachNeighbour(int index, F&& f) const {
  const Cube& c = cubes_[static_cast<size_t>(index)];
  float centre[3];
  Centre(c.rows, centre);
  for (int k = 0; k < 3; ++k) {
    float ax[3];
    Axis(c.rows, k, ax);
    if (ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2] <= 1e-12f) continue;  // a flattened cube covers nothing
    for (int s = 0; s < 2; ++s) {
      const float sign = s == 0 ? 1.0f : -1.0f;
      const float at[3] = {centre[0] + sign * ax[0], centre[1] + sign * ax[1], centre[2] + sign * ax[2]};
      int j = FindTwin(index, at);
      if (j >= 0) f(j, k, s == 0);
    }
  }
}

uint8_t CubeWallRenderer::ComputeOpen(int index) const {
  // Starts with all faces open and clears one bit per neighbour: one on the positive side of axis
  // 0 clears bit 0.
  uint8_t open = kAllCubeFaces;
  ForEachNeighbour(index, [&](int, int axis, bool positive) { open &= static_cast<uint8_t>(~FaceBit(axis, positive)); });
  return open;
}

void CubeWallRenderer::WriteInstance(int index) {
  const Cube& c = cubes_[static_cast<size_t>(index)];
  CubeInstance& inst = instances_[static_cast<size_t>(index)];
  // Copies 12 floats starting at row0, so CubeInstance must keep its three rows next to each
  // other.
  std::memcpy(inst.row0, c.rows, sizeof(float) * 12);
  inst.u = c.uv.x;
  inst.v = c.uv.y;
  inst.tint = c.tint;
  inst.shade = c.shade;
}

void CubeWallRenderer::RebuildFaces() {
  faces_.clear();
  visibleCount_ = 0;
  for (size_t i = 0; i < cubes_.size(); ++i) {
    const Cube& c = cubes_[i];
    if (!c.wasVisible) continue;
    ++visibleCount_;
    for (int k = 0; k < 3; ++k) {
      const bool pos = c.open & FaceBit(k, true), neg = c.open & FaceBit(k, false);
      if (!pos && !neg) continue;
      // One entry serves both faces of an axis. Cube 3 with both sides of axis 1 open gives 768 +
      // 8 + 4 + 1 = 781. The index has 24 bits, so larger ones would lose their top bits.
      faces_.push_back({static_cast<uint32_t>(i) << 8 | (neg ? 8u : 0u) | (pos ? 4u : 0u) | static_cast<uint32_t>(k)});
    }
  }
  ++facesVersion_;
}

void CubeWallRenderer::RebuildAll() {
  grid_.clear();
  grid_.reserve(cubes_.size());
  instances_.resize(cubes_.size());
  // All visible cubes must be in the grid before any cover is computed; otherwise early cubes
  // would miss neighbours that come later in the list.
  for (size_t i = 0; i < cubes_.size(); ++i) {
    Cube& c = cubes_[i];
    c.inGrid = false;
    c.nextInCell = -1;
    Transform* t = c.transform.Get();
    c.wasVisible = t && t->gameObject().activeInHierarchy();
    if (c.wasVisible) {
      ReadPose(c, *t);
      GridInsert(static_cast<int>(i));
    }
  }
  for (size_t i = 0; i < cubes_.size(); ++i) {
    Cube& c = cubes_[i];
    if (c.wasVisible) c.open = ComputeOpen(static_cast<int>(i));
    // Hidden cubes get an instance too, which keeps instance numbers equal to cube indices; the
    // face list is what leaves them out.
    WriteInstance(static_cast<int>(i));
  }
  RebuildFaces();
  ClearDataDirty();
  changed_.clear();
  // An empty changed_ and a base of 0 mean there is no earlier version to patch from.
  instancesBase_ = 0;
  ++instancesVersion_;
  structureChanged_ = false;
}

// Returns a reference to the member, which later builds overwrite. When nothing changed, the
// versions stay as they are.
const std::vector<CubeInstance>& CubeWallRenderer::BuildInstances() {
  if (structureChanged_) {
    RebuildAll();
    return instances_;
  }
  // Cubes that appeared, disappeared or moved.
  std::vector<int> moved;
  for (size_t i = 0; i < cubes_.size(); ++i) {
    Cube& c = cubes_[i];
    Transform* t = c.transform.Get();
    bool visible = t && t->gameObject().activeInHierarchy();
    // A destroyed transform reads as not visible, so its cube is handled like one that was
    // switched off.
    if (visible != c.wasVisible || (visible && t->version() != c.seenVersion)) moved.push_back(static_cast<int>(i));
  }
  if (moved.empty() && dataDirty_.empty()) return instances_;

  // Every cube whose cover may have changed: the moved ones and their
  // neighbours before and after the move.
  const uint32_t stamp = ++markStamp_;
  std::vector<int> recheck;
  // Lists each cube once. Comparing with this build's stamp avoids resetting marks on all cubes.
  auto touch = [&](int j) {
    Cube& n = cubes_[static_cast<size_t>(j)];
    if (n.mark == stamp) return;
    n.mark = stamp;
    recheck.push_back(j);
  };
  // Must run before any pose is read again: the old rows still lead to the neighbours being left
  // behind. A moved neighbour already taken out of the grid is not lost, since every moved cube is
  // touched below.
  for (int i : moved)
    if (cubes_[static_cast<size_t>(i)].inGrid) {
      ForEachNeighbour(i, [&](int j, int, bool) { touch(j); });
      GridRemove(i);
    }
  bool visibilityChanged = false;
  for (int i : moved) {
    Cube& c = cubes_[static_cast<size_t>(i)];
    Transform* t = c.transform.Get();
    bool visible = t && t->gameObject().activeInHierarchy();
    visibilityChanged |= visible != c.wasVisible;
    c.wasVisible = visible;
    if (visible) {
      ReadPose(c, *t);
      GridInsert(i);
    }
  }
  // A separate loop, so that cubes which moved together find each other at their new places.
  for (int i : moved) {
    touch(i);
    if (cubes_[static_cast<size_t>(i)].inGrid) ForEachNeighbour(i, [&](int j, int, bool) { touch(j); });
  }
  bool coverChanged = visibilityChanged;
  for (int j : recheck) {
    Cube& c = cubes_[static_cast<size_t>(j)];
    if (!c.wasVisible) continue;
    uint8_t open = ComputeOpen(j);
    coverChanged |= open != c.open;
    c.open = open;
  }
  // The face list depends only on visibility and open faces, so a move that changes neither keeps
  // it.
  if (coverChanged) RebuildFaces();

  changed_ = std::move(moved);
  // A cube may have both moved and been recoloured; sorting and unique leave it in the list once.
  // Neighbours whose cover alone changed are left out, as open faces are not part of an instance.
  changed_.insert(changed_.end(), dataDirty_.begin(), dataDirty_.end());
  ClearDataDirty();
  std::sort(changed_.begin(), changed_.end());
  changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
  for (int i : changed_) WriteInstance(i);
  // changed_ lists what differs between instancesBase_ and the new version, so a copy at the base
  // version needs only those entries.
  instancesBase_ = instancesVersion_;
  ++instancesVersion_;
  return instances_;
}

}  // namespace engine
