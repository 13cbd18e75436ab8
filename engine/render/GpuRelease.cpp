/*
 * Keeps one process-wide queue of GL handles, each tagged with an owner id, behind a single mutex.
 * NewOwner has to run before anything is queued, because Push drops handles whose owner is not
 * live; TakeReleases then hands an owner its share.
 */
#include "engine/render/GpuRelease.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace engine::gpu {

namespace {
struct Queued {
  uint64_t owner;
  int kind;  // 0 texture, 1 vao, 2 buffer
  uint32_t handle;
};
struct State {
  std::mutex m;
  std::vector<Queued> queued;
  std::set<uint64_t> live;
  // Starts at 1 so that 0 can mean "no owner", which Push rejects.
  uint64_t next = 1;
};
State& S() {
  static State s;
  return s;
}
void Push(uint64_t owner, int kind, uint32_t handle) {
  if (handle == 0 || owner == 0) return;
  State& s = S();
  std::lock_guard<std::mutex> lock(s.m);
  // Tested under the lock RetireOwner takes, so no handle can slip in after its owner is erased.
  if (!s.live.count(owner)) return;
  s.queued.push_back({owner, kind, handle});
}
}  // namespace

void QueueTextureRelease(uint32_t handle, uint64_t owner) { Push(owner, 0, handle); }

void QueueMeshRelease(uint32_t vao, uint32_t vbo, uint32_t ibo, uint64_t owner) {
  Push(owner, 1, vao);
  Push(owner, 2, vbo);
  Push(owner, 2, ibo);
}

PendingRelease TakeReleases(uint64_t owner) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.m);
  PendingRelease out;
  std::vector<Queued> keep;
  for (const Queued& q : s.queued) {
    if (q.owner == owner) {
      (q.kind == 0 ? out.textures : q.kind == 1 ? out.vaos : out.buffers).push_back(q.handle);
    } else if (s.live.count(q.owner)) {
      keep.push_back(q);
    }
  }
  // With texture 5 of owner 1 and buffer 7 of live owner 2 queued, taking for 1 returns 5 and
  // leaves 7.
  s.queued.swap(keep);
  return out;
}

uint64_t NewOwner() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.m);
  uint64_t id = s.next++;
  s.live.insert(id);
  return id;
}

void RetireOwner(uint64_t owner) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.m);
  s.live.erase(owner);
  s.queued.erase(std::remove_if(s.queued.begin(), s.queued.end(),
                                [&](const Queued& q) { return q.owner == owner; }),
                 s.queued.end());
}

}  // namespace engine::gpu
