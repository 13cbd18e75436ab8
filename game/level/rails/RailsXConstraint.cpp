#include "game/level/rails/RailsXConstraint.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"

namespace cubedig {

namespace {

// x of a transform in the carriage's parent space (its local x when the two
// are siblings, as on the rail arm).
float XIn(const engine::Transform* parent, const engine::Transform& t) {
  if (t.parent() == parent) return t.localPosition().x;
  return parent ? parent->InverseTransformPoint(t.position()).x : t.position().x;
}

}  // namespace

float RailsXConstraint::Step(float x, float headX, float t, bool follow, const float* lowest) {
  if (follow) {
    x += (headX - x) * std::clamp(t, 0.0f, 1.0f);
    if (lowest) x = std::max(x, *lowest);
  }
  return x > 0.0f ? 0.0f : x;
}

void RailsXConstraint::Update() {
  const engine::Transform* parent = transform().parent();
  const engine::Vec3 p = transform().localPosition();
  const engine::Transform* head = Head.Get();
  const bool follow = FollowPlayer && head;
  float lowest = 0.0f;
  const float* bound = nullptr;
  // Without a joint, or with one tied to nothing, the rail has no far end.
  if (const engine::ConfigurableJoint* joint = Joint.Get())
    if (const engine::Rigidbody* body = joint->connectedBody()) {
      lowest = joint->connectedAnchor().x + XIn(parent, body->transform()) - joint->linearLimit().limit;
      bound = &lowest;
    }
  const float x = Step(p.x, follow ? XIn(parent, *head) : p.x, time().DeltaTime() * Speed, follow, bound);
  if (x != p.x) transform().SetLocalPosition({x, p.y, p.z});
}

}  // namespace cubedig
