#include "game/duel/OpponentControl.h"

#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/duel/OpponentHead.h"
#include "game/excavator/Control.h"
#include "game/excavator/Head.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"

namespace cubedig {

engine::Vec3 OpponentControl::Steer(engine::Vec3 from, engine::Vec3 to, float speed) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // A head already on its target must not get 0/0 as its velocity.
  if (!(len > 1e-6f) || !std::isfinite(len)) return engine::Vec3(0.0f);
  return {dx / len * speed, dy / len * speed, 0.0f};
}

void OpponentControl::Awake() {
  engine::Listen(RunEvents::Of(*this).opponentHeadBuilt, *this, [this](engine::Rigidbody* h) { SetHead(h); });
}

void OpponentControl::Start() {
  // Both arms live on the arm layer: they pass through each other.
  if (auto* physics = engine().GetSystem<engine::PhysicsSystem>())
    physics->IgnoreLayerCollision(Control::kArmLayer, Control::kArmLayer);
  else
    scene().Service<engine::PhysicsWorld>().IgnoreLayerCollision(Control::kArmLayer, Control::kArmLayer);
}

void OpponentControl::SetHead(engine::Rigidbody* h) {
  _head = h;
  if (h && !h->GetComponent<OpponentHead>()) {
    auto& digger = h->gameObject().AddComponent<OpponentHead>();
    digger.amount = headAmount;
  }
  NewTarget();
}

void OpponentControl::NewTarget() {
  engine::Random& rng = random();
  const float z = _head ? _head->position().z : currentTarget.z;
  currentTarget = {rng.Range(MinBounds.x, MaxBounds.x), rng.Range(MinBounds.y, MaxBounds.y), z};
}

void OpponentControl::FixedUpdate() {
  engine::Rigidbody* head = _head.Get();
  if (!RunModes::Of(*this).duelStarted || !head) return;
  const engine::Vec3 at = head->position();
  head->SetVelocity(Steer(at, currentTarget, _speedKf));
  const float dx = currentTarget.x - at.x, dy = currentTarget.y - at.y;
  if (dx * dx + dy * dy < kArriveSquared) {
    NewTarget();
    lastDecision = 0.0f;
  }
  lastDecision += time().FixedDeltaTime();
  if (lastDecision > kMindChange) {
    NewTarget();
    lastDecision = 0.0f;
  }
}

}  // namespace cubedig
