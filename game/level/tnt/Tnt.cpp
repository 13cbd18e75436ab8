/*
 * Frees each active "Finish" cube its trigger reports, on entry or while staying, and counts it
 * through Progress::KillBlock, until kLife runs out and the object is destroyed.
 */
#include "game/level/tnt/Tnt.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/level/LooseCube.h"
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
  LooseCube::Free(go, "Player");
  ++freed_;
  // Looked up again in case no Progress existed at Start.
  if (!_progress) _progress = Progress::Instance();
  if (Progress* p = _progress.Get()) p->KillBlock();
}

}  // namespace cubedig
