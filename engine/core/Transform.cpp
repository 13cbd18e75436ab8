/*
 * Keeps a tree of transforms whose stored state is the local position, rotation and scale; world
 * values are derived through the parent chain. Setters write the local fields and then call
 * Invalidate, which marks the subtree dirty and tells watchers, while localToWorldMatrix rebuilds
 * on the next read. World-space setters first convert into the parent's space. Siblings are
 * ordered by the parent's children_ or, for a root, by the scene's roots_, and SetParent moves a
 * transform between these lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ParentEpoch.h"

namespace engine {
namespace {
// One counter for all transforms: a version is never reused, so a consumer
// that remembers a version can compare it with any later one.
std::atomic<uint64_t> g_version{1};
std::atomic<uint64_t> gParentEpoch{1};

// Scaling the columns of the rotation matrix equals multiplying by a scale matrix on the right, so
// a point is scaled first, then rotated, then moved.
Mat4 Trs(const Vec3& p, const Quat& r, const Vec3& s) {
  Mat4 m = glm::mat4_cast(r);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(p, 1.0f);
  return m;
}
}  // namespace

uint64_t ParentEpoch() { return gParentEpoch.load(std::memory_order_relaxed); }
// The watcher is told while the members still exist, so it can still read this transform.
Transform::~Transform() {
  if (watcher_) watcher_->TransformGone(*this);
}

void Transform::Invalidate() {
  const uint64_t v = ++g_version;
  dirty_ = true;
  version_ = v;
  if (watcher_) watcher_->TransformChanged(*this);
  // Most moves are of leaves (a wall rebuild moves thousands of cubes), so
  // they stop here; a subtree is walked without recursion (walls have
  // thousands of children) on a stack that is kept between walks.
  if (children_.empty()) return;
  thread_local std::vector<Transform*> stack;
  // A watcher may move another transform and so re-enter this function on the same stack. Each
  // walk stops at its own base: one that starts above 3 entries of an outer walk ends at 3 and
  // leaves them alone.
  const size_t base = stack.size();
  for (Transform* c : children_) stack.push_back(c);
  while (stack.size() > base) {
    Transform* t = stack.back();
    stack.pop_back();
    t->dirty_ = true;
    t->version_ = v;
    if (t->watcher_) t->watcher_->TransformChanged(*t);
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

// A clean matrix implies clean ancestors, because the recursion rebuilds parents first and
// Invalidate dirties all descendants. Checking this one flag is therefore enough.
const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Mat4 local = Trs(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1.0f)) : p);
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Invalidate();
}

// Parents multiply from the left, so the local rotation applies first and the root's last.
Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(const Quat& q) {
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q));
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  Invalidate();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Invalidate();
}

// Multiplies axis by axis and ignores the rotations in between, so under a rotated, unevenly
// scaled parent the result only approximates the world scale.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

// Both fields are set before the single Invalidate, so the subtree is walked once and no watcher
// sees the new position with the old rotation.
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  if (parent_) {
    localPosition_ = Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1.0f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  Invalidate();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  Invalidate();
}

void Transform::SetLocalPose(const Vec3& p, const Quat& q, const Vec3& s) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  localScale_ = s;
  Invalidate();
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1.0f));
}

// The 0 in w drops the translation, so the vector is rotated and scaled but not moved.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.0f)); }

Vec3 Transform::InverseTransformVector(const Vec3& v) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(v, 0.0f));
}

void Transform::Translate(const Vec3& delta, Space space) {
  if (space == Space::World) SetPosition(position() + delta);
  else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vec3& euler, Space space) {
  Quat r = Rotation::Euler(euler);
  // Multiplying on the right turns about the transform's own axes; on the left, as below, about
  // the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * r);
  else SetRotation(r * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = Rotation::AngleAxis(degrees, axis);
  // Turns the offset from the pivot: 180 degrees about y with the pivot at (1,0,0) takes (2,0,0)
  // to (0,0,0).
  Vec3 p = point + q * (position() - point);
  SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 d = target - position();
  // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(Rotation::LookRotation(d, worldUp));
}

void Transform::ApplyWorldPose(const Vec3& worldPos, const Quat& worldRot, const Vec3& worldScale) {
  if (parent_) {
    localPosition_ = Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(worldPos, 1.0f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
    Vec3 ps = parent_->lossyScale();
    // World scale 6 under a parent scale of 2 gives local 3; under 0 it stays 6 instead of
    // dividing by zero.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = Vec3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z));
  } else {
    localPosition_ = worldPos;
    localRotation_ = glm::normalize(worldRot);
    localScale_ = worldScale;
  }
  Invalidate();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parent_ links endless.
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    Log::Error("SetParent: a transform cannot become a child of itself or of its own descendant");
    return;
  }
  // Read the world pose before parent_ changes; afterwards it would be computed through the new
  // parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();

  GameObject& go = gameObject();
  Scene* oldScene = &go.scene();
  auto& oldList = parent_ ? parent_->children_ : oldScene->roots_;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());

  parent_ = parent;
  // Counted before the invalidation below, so watchers called from there already see the new
  // epoch.
  gParentEpoch.fetch_add(1, std::memory_order_relaxed);
  if (parent) {
    parent->children_.push_back(this);
    // A child belongs to its parent's scene (this is how objects move to
    // the scene that survives loads together with their root).
    Scene* newScene = &parent->gameObject().scene();
    if (newScene != oldScene) {
      std::vector<Transform*> stack{this};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = newScene;
        for (Transform* c : t->children_) stack.push_back(c);
      }
    }
  } else {
    go.scene().roots_.push_back(this);
  }

  if (worldPositionStays) ApplyWorldPose(wp, wr, ws);
  else Invalidate();
  // Runs last, when links, scene and pose are all in place.
  go.engine().RefreshHierarchy(go);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Takes one name per step: "Arm/Hand" finds the child Arm, then Hand below it. The first sibling
// with a matching name is followed without backtracking, and an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject().scene().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : gameObject().scene().roots_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Clamped after the removal, so index is the final place: in A, B, C, moving A to 2 gives B, C,
  // A.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : gameObject().scene().roots_;
  // The size still counts this transform, so it is one too high and SetSiblingIndex clamps it to
  // the end.
  SetSiblingIndex(static_cast<int>(list.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::DetachChildren() {
  // Iterates over a copy because SetParent erases each child from children_.
  std::vector<Transform*> kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
