#include "app/bot/Steering.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace cubedig::bot {
namespace {

// The head touches a cube closer than this (centre to centre, wall plane).
constexpr float kTouch = 0.45f;
// Time without getting closer before a far cube counts as out of reach,
// and time spent touching one before the head moves on.
constexpr double kApproachPatience = 0.8;
constexpr double kDigPatience = 2.5;
constexpr double kChoiceInterval = 0.1;
// Holding still over touched cubes lasts while they keep breaking loose.
constexpr double kHoldPatience = 0.6;

float PlaneDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Intact(const engine::Transform& t) {
  const engine::GameObject& go = t.gameObject();
  return go.activeInHierarchy() && (go.CompareTag("Finish") || go.CompareTag("Gem"));
}

}  // namespace

void Steering::Reset() {
  target_.Reset();
  skipped_.clear();
  reach_ = 1e9f;
  nextChoice_ = 0.0;
  lastKnocked_ = -1;
  holdingSince_ = -1.0;
}

void Steering::Choose(const std::vector<engine::Transform*>& cubes, engine::Vec3 head, engine::Vec3 base, double now) {
  engine::Transform* best = nullptr;
  float bestD = 0.0f;
  for (engine::Transform* t : cubes) {
    if (skipped_.count(t) || !Intact(*t)) continue;
    const engine::Vec3 p = t->position();
    if (PlaneDistance(p, base) > reach_) continue;
    const float d = PlaneDistance(p, head);
    if (!best || d < bestD) {
      best = t;
      bestD = d;
    }
  }
  target_ = best;
  chosenAt_ = improvedAt_ = now;
  bestDistance_ = bestD;
  if (best) targetPos_ = best->position();
}

engine::Vec2 Steering::Update(const std::vector<engine::Transform*>& cubes, engine::Vec3 head, engine::Vec3 base,
                              double now, int touching, int knocked) {
  if (knocked != lastKnocked_) {
    lastKnocked_ = knocked;
    lastKnockAt_ = now;
  }
  if (touching > 0 && now - lastKnockAt_ < kHoldPatience) {
    if (holdingSince_ < 0.0) holdingSince_ = now;
    // The target's clocks stand still while the head does.
    improvedAt_ = now;
    return engine::Vec2(0.0f);
  }
  holdingSince_ = -1.0;
  engine::Transform* t = target_.Get();
  if (t && !Intact(*t)) t = nullptr;
  if (t) {
    const float d = PlaneDistance(t->position(), head);
    if (d < bestDistance_ - 0.02f) {
      bestDistance_ = d;
      improvedAt_ = now;
    }
    const double idle = now - improvedAt_;
    // A head that touches cubes at full stretch is digging, not stuck.
    const bool close = d <= kTouch || touching > 0;
    if (!close && idle > kApproachPatience) {
      // Stopped short: the arm is at full stretch towards this cube.
      if (PlaneDistance(t->position(), base) > PlaneDistance(head, base))
        reach_ = std::min(reach_, PlaneDistance(head, base) + 0.2f);
      skipped_.insert(t);
      t = nullptr;
    } else if (close && idle > kDigPatience) {
      skipped_.insert(t);
      t = nullptr;
    }
  }
  if (!t) {
    target_.Reset();
    if (now < nextChoice_) return engine::Vec2(0.0f);
    nextChoice_ = now + kChoiceInterval;
    Choose(cubes, head, base, now);
    if (target_.IsNull() && (!skipped_.empty() || reach_ < 1e9f)) {
      // Everything within the learned reach is gone: try the skipped cubes
      // again with a little more reach. The arm strains towards them as a
      // player's would, and the fuel runs down.
      skipped_.clear();
      reach_ *= 1.15f;
      Choose(cubes, head, base, now);
    }
    t = target_.Get();
    if (!t) return engine::Vec2(0.0f);
  }
  targetPos_ = t->position();
  const engine::Vec2 to{targetPos_.x - head.x, targetPos_.y - head.y};
  const float len = std::hypot(to.x, to.y);
  if (len < 1e-4f) return engine::Vec2(0.0f);
  return to / len;
}

}  // namespace cubedig::bot
