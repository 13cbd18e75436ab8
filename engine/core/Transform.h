#pragma once
// Position, rotation and scale relative to the parent, with the world pose
// cached and recomputed on demand. Every change bumps a version number on
// the transform and all its descendants, so systems that mirror poses
// (physics, rendering) can tell cheaply whether to re-read one.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Vec3 eulerAngles() const { return Rotation::ToEuler(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Rotation::Euler(degrees)); }
  Vec3 localEulerAngles() const { return Rotation::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Rotation::Euler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  // World scale, exact without skewed parents.
  Vec3 lossyScale() const;
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);
  // All three local parts at once: one change for the transform and its
  // descendants instead of three.
  void SetLocalPose(const Vec3& p, const Quat& q, const Vec3& s);

  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;
  Vec3 InverseTransformVector(const Vec3& v) const;
  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& worldUp = Vector::Up);

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose (the local pose is recomputed);
  // otherwise the local pose is kept and the world pose moves with the parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by "/".
  Transform* Find(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;
  void DetachChildren();

  // Bumped whenever this transform's world pose may have changed.
  uint64_t version() const { return version_; }

  // A system that mirrors a few of thousands of transforms (physics, for
  // its static colliders) is told of each change instead of checking them
  // all: a watched transform calls its watcher whenever its version is
  // bumped, by itself or through a parent, and once more when it is
  // destroyed. One watcher per transform.
  class Watcher {
   public:
    virtual void TransformChanged(Transform& t) = 0;
    virtual void TransformGone(Transform& t) = 0;

   protected:
    ~Watcher() = default;
  };
  void SetWatcher(Watcher* watcher) { watcher_ = watcher; }
  Watcher* watcher() const { return watcher_; }

 private:
  friend class Engine;
  friend class GameObject;
  void Invalidate();
  void ApplyWorldPose(const Vec3& worldPos, const Quat& worldRot, const Vec3& worldScale);

  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 localToWorld_{1.0f};
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
  Watcher* watcher_ = nullptr;
};

}  // namespace engine
