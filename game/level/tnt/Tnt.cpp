#include "game/level/tnt/Tnt.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Progress.h"

namespace cubedig {

void Tnt::Start() {
  _progress = Progress::Instance();
  engine().Destroy(&gameObject(), kLife);
}

void Tnt::OnTriggerEnter(engine::Collider& other) { Free(other); }
void Tnt::OnTriggerStay(engine::Collider& other) { Free(other); }

void Tnt::Free(engine::Collider& cube) {
  engine::GameObject& go = cube.gameObject();
  if (!go.CompareTag("Finish") || !go.activeInHierarchy()) return;
  go.transform().Translate({0.0f, 0.0f, -kLooseCubeOffset}, engine::Space::World);
  engine::Rigidbody* body = go.GetComponent<engine::Rigidbody>();
  if (!body) body = &go.AddComponent<engine::Rigidbody>();
  body->SetConstraints(engine::kFreezePositionZ | engine::kFreezeRotationX | engine::kFreezeRotationY);
  body->SetMass(kLooseCubeMass);
  body->SetIsKinematic(false);
  go.SetTag("Player");
  ++freed_;
  if (!_progress) _progress = Progress::Instance();
  if (Progress* p = _progress.Get()) p->KillBlock();
}

}  // namespace cubedig
