#include "game/duel/OpponentControl.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/duel/OpponentHead.h"
#include "game/excavator/Control.h"
#include "game/excavator/Head.h"
#include "game/level/Map.h"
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

void OpponentControl::Shrink(const std::vector<engine::Vec3>& intact, engine::Vec2 minBounds, engine::Vec2 maxBounds,
                             engine::Vec2& min, engine::Vec2& max) {
  constexpr float kPad = 0.3f;
  min = minBounds;
  max = maxBounds;
  if (intact.empty()) return;
  engine::Vec2 lo(intact.front().x, intact.front().y), hi = lo;
  for (const engine::Vec3& p : intact) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const engine::Vec2 a(std::max(lo.x - kPad, minBounds.x), std::max(lo.y - kPad, minBounds.y));
  const engine::Vec2 b(std::min(hi.x + kPad, maxBounds.x), std::min(hi.y + kPad, maxBounds.y));
  if (a.x <= b.x && a.y <= b.y) {
    min = a;
    max = b;
  }
}

void OpponentControl::TargetArea(engine::Vec2& min, engine::Vec2& max) const {
  std::vector<engine::Vec3> intact;
  if (Map* map = engine().FindObjectOfType<Map>())
    for (engine::Transform* cube : map->blocks) {
      if (!cube || !cube->gameObject().activeInHierarchy()) continue;
      const engine::GameObject& go = cube->gameObject();
      if (go.CompareTag("Finish") || go.CompareTag("Gem")) intact.push_back(cube->position());
    }
  Shrink(intact, MinBounds, MaxBounds, min, max);
}

void OpponentControl::NewTarget() {
  engine::Random& rng = random();
  engine::Vec2 min, max;
  TargetArea(min, max);
  const float z = _head ? _head->position().z : currentTarget.z;
  currentTarget = {rng.Range(min.x, max.x), rng.Range(min.y, max.y), z};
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
