#pragma once
// Triangle mesh data owned by code: positions, normals, UV channel 0 and
// indices. Code may rewrite any channel (the wall rewrites UVs); every
// change bumps version() so the renderer re-uploads only what changed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}
  ~Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }

  void SetVertices(std::vector<Vec3> v);
  // Shorter or longer channels than the vertex list are an error at draw
  // time; a missing channel (empty) reads as zero.
  void SetNormals(std::vector<Vec3> n);
  void SetUVs(std::vector<Vec2> uv);
  // Indices must address existing vertices; throws std::invalid_argument.
  void SetTriangles(std::vector<uint32_t> indices);
  void Clear();
  // Flat normals per face corner are not shared: averages the faces around
  // each vertex, weighted by area.
  void RecalculateNormals();
  Bounds bounds() const;

  uint64_t version() const { return version_; }
  size_t vertexCount() const { return vertices_.size(); }

  // Renderer bookkeeping (0 while not on the GPU).
  uint32_t gpuVao = 0, gpuVbo = 0, gpuIbo = 0;
  uint64_t gpuVersion = 0;
  uint64_t gpuOwner = 0;

 private:
  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uv_;
  std::vector<uint32_t> triangles_;
  uint64_t version_ = 1;
};

}  // namespace engine
