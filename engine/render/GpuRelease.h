#pragma once
// GPU objects outlive nothing: textures and meshes may die anywhere (a
// scene unload, a game thread-free destructor) while only the renderer may
// touch the GL context. Destructors queue their handles here; the renderer
// that owns them deletes them at its next frame. Handles of a renderer that
// is gone are dropped.

#include <cstdint>
#include <vector>

namespace engine::gpu {

void QueueTextureRelease(uint32_t handle, uint64_t owner);
// A mesh's vertex array and its two buffers.
void QueueMeshRelease(uint32_t vao, uint32_t vbo, uint32_t ibo, uint64_t owner);

struct PendingRelease {
  std::vector<uint32_t> textures;
  std::vector<uint32_t> vaos;
  std::vector<uint32_t> buffers;
};
// Takes what was queued for `owner`; forgets queued handles of other owners
// that are no longer alive.
PendingRelease TakeReleases(uint64_t owner);

// A fresh owner id for a new GL context, and its retirement.
uint64_t NewOwner();
void RetireOwner(uint64_t owner);

}  // namespace engine::gpu
