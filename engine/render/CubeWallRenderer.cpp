#include "engine/render/CubeWallRenderer.h"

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
}  // namespace

CubeWallRenderer::~CubeWallRenderer() {
  if (gpuVbo) gpu::QueueMeshRelease(0, gpuVbo, 0, gpuOwner);
  if (gpuTbo) gpu::QueueTextureRelease(gpuTbo, gpuOwner);
}

void CubeWallRenderer::CheckIndex(int index) const {
  if (index < 0 || index >= cubeCount())
    throw std::out_of_range("CubeWallRenderer: cube index " + std::to_string(index) + " out of range (" +
                            std::to_string(cubeCount()) + " cubes)");
}

int CubeWallRenderer::AddCube(Transform& cube, Vec2 uv, Color tint) {
  Cube c;
  c.transform = Ref<Transform>(&cube);
  c.uv = uv;
  c.tint = Pack(tint);
  cubes_.push_back(c);
  structureChanged_ = true;
  return cubeCount() - 1;
}

void CubeWallRenderer::SetUv(int index, Vec2 uv) {
  CheckIndex(index);
  cubes_[static_cast<size_t>(index)].uv = uv;
  structureChanged_ = true;
}

Vec2 CubeWallRenderer::uv(int index) const {
  CheckIndex(index);
  return cubes_[static_cast<size_t>(index)].uv;
}

void CubeWallRenderer::SetTint(int index, Color tint) {
  CheckIndex(index);
  cubes_[static_cast<size_t>(index)].tint = Pack(tint);
  structureChanged_ = true;
}

void CubeWallRenderer::SetCubeTransform(int index, Transform& cube) {
  CheckIndex(index);
  Cube& c = cubes_[static_cast<size_t>(index)];
  c.transform = Ref<Transform>(&cube);
  c.seenVersion = 0;
  structureChanged_ = true;
}

void CubeWallRenderer::ClearCubes() {
  cubes_.clear();
  structureChanged_ = true;
}

const std::vector<CubeInstance>& CubeWallRenderer::BuildInstances() {
  bool changed = structureChanged_;
  for (Cube& c : cubes_) {
    Transform* t = c.transform.Get();
    bool visible = t && t->gameObject().activeInHierarchy();
    if (visible != c.wasVisible) {
      changed = true;
      c.wasVisible = visible;
    }
    if (!visible || t->version() == c.seenVersion) continue;
    c.seenVersion = t->version();
    const Mat4& m = t->localToWorldMatrix();
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 4; ++k) c.rows[r * 4 + k] = m[k][r];
    changed = true;
  }
  if (!changed) return instances_;
  instances_.clear();
  instances_.reserve(cubes_.size());
  for (const Cube& c : cubes_) {
    if (!c.wasVisible) continue;
    CubeInstance inst;
    std::memcpy(inst.row0, c.rows, sizeof(float) * 12);
    inst.u = c.uv.x;
    inst.v = c.uv.y;
    inst.tint = c.tint;
    inst.spare = 0.0f;
    instances_.push_back(inst);
  }
  structureChanged_ = false;
  ++instancesVersion_;
  return instances_;
}

}  // namespace engine
