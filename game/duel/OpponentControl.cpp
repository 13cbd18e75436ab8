/*
 * Drives the opponent's head by setting its velocity in every physics step of a started duel. The
 * head arrives through the opponentHeadBuilt event; SetHead stores it and draws the first target.
 * FixedUpdate then checks for a jam, steers at currentTarget and calls NewTarget on arrival or
 * timeout. NewTarget reads the cubes still standing through Intact and either aims at one of them
 * or draws a point in the box from Shrink. TargetArea gives callers that box without touching the
 * target.
 */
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

// Works in x and y only, so a difference in z adds no motion. From (0, 0) to (3, 4) at speed 2 the
// length is 5 and the velocity (1.2, 1.6, 0).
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

// A null head stops the steering. The digging rule is added only if the head lacks one, so setting
// the same head twice leaves its amount as it was.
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
  // Cubes from x = 2 to 5 with bounds 0 to 4 give 1.7 to 4. Cubes well outside the bounds give a
  // low edge above the high one, which the test below turns down.
  const engine::Vec2 a(std::max(lo.x - kPad, minBounds.x), std::max(lo.y - kPad, minBounds.y));
  const engine::Vec2 b(std::min(hi.x + kPad, maxBounds.x), std::min(hi.y + kPad, maxBounds.y));
  if (a.x <= b.x && a.y <= b.y) {
    min = a;
    max = b;
  }
}

std::vector<engine::Vec3> OpponentControl::Intact() const {
  std::vector<engine::Vec3> intact;
  if (Map* map = engine().FindObjectOfType<Map>())
    for (engine::Transform* cube : map->blocks) {
      if (!cube || !cube->gameObject().activeInHierarchy()) continue;
      const engine::GameObject& go = cube->gameObject();
      if (go.CompareTag("Finish") || go.CompareTag("Gem")) intact.push_back(cube->position());
    }
  return intact;
}

void OpponentControl::TargetArea(engine::Vec2& min, engine::Vec2& max) const {
  Shrink(Intact(), MinBounds, MaxBounds, min, max);
}

void OpponentControl::NewTarget() {
  engine::Random& rng = random();
  const std::vector<engine::Vec3> intact = Intact();
  const float z = _head ? _head->position().z : currentTarget.z;
  // Near the end the last cubes are scattered: the computer goes for one of
  // the few nearest to its head, as a player would, instead of searching
  // the empty wall.
  if (!intact.empty() && static_cast<int>(intact.size()) <= endgameCubes) {
    const engine::Vec3 head = _head ? _head->position() : currentTarget;
    std::vector<engine::Vec3> near = intact;
    const size_t k = std::min<size_t>(5, near.size());
    auto distance = [head](const engine::Vec3& p) {
      return (p.x - head.x) * (p.x - head.x) + (p.y - head.y) * (p.y - head.y);
    };
    // Only the first k entries need to be in order, since the draw takes one of them; with three
    // cubes left, k is 3.
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(k), near.end(),
                      [&](const engine::Vec3& a, const engine::Vec3& b) { return distance(a) < distance(b); });
    const engine::Vec3 p = near[static_cast<size_t>(rng.Range(0, static_cast<int>(k)))];
    currentTarget = {p.x, p.y, z};
    return;
  }
  engine::Vec2 min, max;
  Shrink(intact, MinBounds, MaxBounds, min, max);
  currentTarget = {rng.Range(min.x, max.x), rng.Range(min.y, max.y), z};
}

void OpponentControl::FixedUpdate() {
  engine::Rigidbody* head = _head.Get();
  if (!RunModes::Of(*this).duelStarted || !head) return;
  const engine::Vec3 at = head->position();
  // A long chain folded on itself jams and the head stops short of its
  // target: stretch it out away from the arm's root first, then go on.
  const float dt = time().FixedDeltaTime();
  // With a step of 0.02 s, moving less than 0.005 units counts as stuck. One faster step sets the
  // timer back to zero.
  const float moved = std::hypot(at.x - lastPosition_.x, at.y - lastPosition_.y);
  lastPosition_ = at;
  stuck_ = moved < kStuckSpeed * dt ? stuck_ + dt : 0.0f;
  if (stuck_ > kStuckSeconds) {
    stuck_ = 0.0f;
    if (engine::Transform* root = head->transform().parent()) {
      const engine::Vec3 base = root->position();
      const float dx = at.x - base.x, dy = at.y - base.y, len = std::hypot(dx, dy);
      if (len > 1e-3f) {
        currentTarget = {std::clamp(at.x + dx / len * 2.0f, MinBounds.x, MaxBounds.x),
                         std::clamp(at.y + dy / len * 2.0f, MinBounds.y, MaxBounds.y), at.z};
        // Starts the clock at 2 of its 3 seconds, so the stretch lasts about one second unless the
        // head arrives earlier.
        lastDecision = kMindChange - 1.0f;
      }
    }
  }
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
