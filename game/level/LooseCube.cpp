/*
 * Turns a resting wall cube into a loose, dynamic body, and works again on one freed before.
 */
#include "game/level/LooseCube.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace cubedig::LooseCube {

engine::Rigidbody& Free(engine::GameObject& cube, const char* tag) {
  cube.transform().Translate({0.0f, 0.0f, -kOffset}, engine::Space::World);
  engine::Rigidbody* body = cube.GetComponent<engine::Rigidbody>();
  // Map::ResetMap parks a body as kinematic instead of removing it, so a cube dug again already
  // has one.
  if (!body) body = &cube.AddComponent<engine::Rigidbody>();
  body->SetConstraints(engine::kFreezePositionZ | engine::kFreezeRotationX | engine::kFreezeRotationY);
  body->SetMass(kMass);
  body->SetIsKinematic(false);
  cube.SetTag(tag);
  return *body;
}

}  // namespace cubedig::LooseCube
