/*
 * Stores the mesh channels and raises version_ on each change to them, while the GPU handles stay
 * tied to one Mesh object and go to the release queue when it dies.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

#include "engine/render/GpuRelease.h"

namespace engine {

Mesh::~Mesh() {
  if (gpuVao) gpu::QueueMeshRelease(gpuVao, gpuVbo, gpuIbo, gpuOwner);
}

// The GPU fields are left at zero: with copied handles, both destructors would queue the same
// objects for deletion.
Mesh::Mesh(const Mesh& o)
    : name_(o.name_), vertices_(o.vertices_), normals_(o.normals_), uv_(o.uv_),
      triangles_(o.triangles_) {}

// This mesh keeps its own GPU handles; the raised version marks their contents as outdated.
Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  name_ = o.name_;
  vertices_ = o.vertices_;
  normals_ = o.normals_;
  uv_ = o.uv_;
  triangles_ = o.triangles_;
  ++version_;
  return *this;
}

void Mesh::SetVertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  ++version_;
}
void Mesh::SetNormals(std::vector<Vec3> n) {
  normals_ = std::move(n);
  ++version_;
}
void Mesh::SetUVs(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  ++version_;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0)
    throw std::invalid_argument("Mesh '" + name_ + "': index count " + std::to_string(indices.size()) +
                                " is not a multiple of 3");
  // Checked against the current vertices, so call SetVertices first. Throwing before the
  // assignment leaves the old triangles intact.
  for (uint32_t i : indices)
    if (i >= vertices_.size())
      throw std::invalid_argument("Mesh '" + name_ + "': index " + std::to_string(i) +
                                  " out of range for " + std::to_string(vertices_.size()) + " vertices");
  triangles_ = std::move(indices);
  ++version_;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
  ++version_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> n(vertices_.size(), Vec3(0.0f));
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Clockwise winding faces the viewer in a left-handed world.
    Vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is as long as twice the triangle's area, which gives the weighting: legs
    // of 2 and 3 at a right angle add a vector of length 6.
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (auto& v : n) v = Vector::Normalized(v);
  normals_ = std::move(n);
  ++version_;
}

Bounds Mesh::bounds() const {
  if (vertices_.empty()) return {};
  Vec3 lo = vertices_[0], hi = vertices_[0];
  for (const auto& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Extents are half sizes: x from 1 to 5 gives centre 3 and extent 2.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
