#include "app/bot/Steering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace cubedig::bot {
namespace {

// Time without getting closer to the cube steered at before the head
// counts as stopped short (at full speed the head covers 0.6 units in it).
constexpr double kApproachPatience = 0.3;
constexpr float kProgressStep = 0.02f;
// A head that touches cubes and breaks none for this long moves on.
constexpr double kTouchPatience = 8.0;
constexpr double kChoiceInterval = 0.05;
// How far beyond the head's centre it still touches cubes (a little less
// than the smallest head's trigger radius).
constexpr float kReachSlack = 0.2f;
// The wall's cubes are this far apart. A lane is as many rows as the head
// touches in one pass with its centre on the lane's middle, less a margin
// for the head's wobble.
constexpr float kCubeSpacing = 0.1f;
constexpr float kLaneMargin = 0.02f;
// A gap this wide splits a band into two runs, mown separately.
constexpr float kLaneGap = 0.6f;
// A cube this little behind the head still counts as ahead in its lane.
constexpr float kBehind = 0.15f;
// The head gets this share of the arm's length from the root (the chain
// never quite straightens); stopping short closer in is something else.
constexpr float kArmEnd = 0.85f;
// Cubes this close to one the head stopped short of are skipped with it.
constexpr float kSkipRadius = 0.25f;
// Each strain after everything within reach is gone tries a little farther.
constexpr float kStrainGrowth = 1.15f;

float PlaneDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Intact(const engine::Transform& t) {
  const engine::GameObject& go = t.gameObject();
  return go.activeInHierarchy() && (go.CompareTag("Finish") || go.CompareTag("Gem"));
}

}  // namespace

float Steering::RootDistance(engine::Vec3 p, engine::Vec3 base) const {
  const float x = std::clamp(p.x, base.x - railTravel_, base.x);
  return std::hypot(p.x - x, p.y - base.y);
}

void Steering::Reset() {
  bands_.clear();
  bandY_.clear();
  started_ = false;
  lane_ = -1;
  target_.Reset();
  skipped_.clear();
  reach_ = 1e9f;
  nextChoice_ = 0.0;
  lastKnocked_ = -1;
  lastUpdate_ = -1.0;
  pushSeconds_ = holdSeconds_ = path_ = 0.0;
  farthest_ = 0.0f;
}

void Steering::BuildBands(const std::vector<engine::Transform*>& cubes, float headRadius) {
  // Rows whose nearest edge lies within the head's radius of the middle.
  const int rows = std::clamp(static_cast<int>((headRadius - kLaneMargin + 0.5f * kCubeSpacing) / (0.5f * kCubeSpacing)) + 1, 1, 8);
  laneHeight_ = kCubeSpacing * static_cast<float>(rows);
  float lowest = 1e9f;
  for (engine::Transform* t : cubes)
    if (Intact(*t)) lowest = std::min(lowest, t->position().y);
  if (lowest == 1e9f) return;
  for (engine::Transform* t : cubes) {
    if (!Intact(*t)) continue;
    const int k = static_cast<int>(std::floor((t->position().y - lowest + 0.5f * kCubeSpacing) / laneHeight_));
    if (k < 0) continue;
    if (static_cast<size_t>(k) >= bands_.size()) bands_.resize(static_cast<size_t>(k) + 1);
    bands_[static_cast<size_t>(k)].push_back(t);
  }
  bandY_.resize(bands_.size());
  for (size_t k = 0; k < bands_.size(); ++k)
    bandY_[k] = lowest + laneHeight_ * static_cast<float>(k) + 0.5f * (laneHeight_ - kCubeSpacing);
}

bool Steering::Eligible(const engine::Transform& t, engine::Vec3 base) const {
  return Intact(t) && !skipped_.count(&t) && RootDistance(t.position(), base) <= reach_;
}

engine::Transform* Steering::NextInLane(engine::Vec3 head, engine::Vec3 base) const {
  if (lane_ < 0 || static_cast<size_t>(lane_) >= bands_.size()) return nullptr;
  engine::Transform* best = nullptr;
  float bestAhead = 0.0f;
  for (engine::Transform* t : bands_[static_cast<size_t>(lane_)]) {
    const float x = t->position().x;
    if (x < laneLo_ || x > laneHi_ || !Eligible(*t, base)) continue;
    const float ahead = (x - head.x) * laneDir_;
    if (ahead < -kBehind) continue;
    if (!best || ahead < bestAhead) {
      best = t;
      bestAhead = ahead;
    }
  }
  return best;
}

bool Steering::ChooseLane(engine::Vec3 head, engine::Vec3 base) {
  if (!started_) {
    // The first lane holds the cube farthest from the arm's root: the far
    // parts are reached while the chain still unrolls towards them, not
    // later through a chain folded on the near ones.
    started_ = true;
    engine::Transform* far = nullptr;
    float farD = 0.0f;
    for (size_t k = 0; k < bands_.size(); ++k)
      for (engine::Transform* t : bands_[k]) {
        if (!Eligible(*t, base)) continue;
        const float d = RootDistance(t->position(), base);
        if (!far || d > farD) far = t, farD = d;
      }
    if (far) head = far->position();
  }
  lane_ = -1;
  float bestCost = 0.0f;
  for (size_t k = 0; k < bands_.size(); ++k) {
    const float y = bandY_[k];
    float lo = 0.0f, hi = 0.0f;
    bool open = false;
    auto close = [&] {
      if (!open) return;
      open = false;
      const float toLo = std::hypot(lo - head.x, y - head.y), toHi = std::hypot(hi - head.x, y - head.y);
      const float cost = std::min(toLo, toHi);
      if (lane_ < 0 || cost < bestCost) {
        lane_ = static_cast<int>(k);
        bestCost = cost;
        laneDir_ = head.x <= 0.5f * (lo + hi) ? 1.0f : -1.0f;
        laneLo_ = lo - 0.5f * kCubeSpacing;
        laneHi_ = hi + 0.5f * kCubeSpacing;
      }
    };
    xs_.clear();
    for (engine::Transform* t : bands_[k])
      if (Eligible(*t, base)) xs_.push_back(t->position().x);
    std::sort(xs_.begin(), xs_.end());
    for (const float x : xs_) {
      if (open && x - hi > kLaneGap) close();
      if (!open) {
        open = true;
        lo = x;
      }
      hi = x;
    }
    close();
  }
  return lane_ >= 0;
}

engine::Vec2 Steering::Update(const std::vector<engine::Transform*>& cubes, engine::Vec3 head, engine::Vec3 base,
                              double now, int touching, int knocked, float headRadius, float armLength) {
  const double dt = lastUpdate_ < 0.0 ? 0.0 : now - lastUpdate_;
  lastUpdate_ = now;
  if (dt > 0.0) path_ += PlaneDistance(head, lastHead_);
  lastHead_ = head;
  farthest_ = std::max(farthest_, RootDistance(head, base));
  if (bands_.empty()) BuildBands(cubes, headRadius);
  if (knocked != lastKnocked_) {
    lastKnocked_ = knocked;
    lastKnockAt_ = now;
  }
  // The saw is eating: resting costs no fuel.
  if (touching > 0 && now - lastKnockAt_ < kTouchPatience) {
    holdSeconds_ += dt;
    improvedAt_ = now;
    return engine::Vec2(0.0f);
  }

  engine::Transform* t = target_.Get();
  if (t && !Eligible(*t, base)) t = nullptr;
  if (t) {
    const float d = PlaneDistance(targetPos_, head);
    if (d < bestDistance_ - kProgressStep) {
      bestDistance_ = d;
      improvedAt_ = now;
    }
    if (now - improvedAt_ > kApproachPatience) {
      // Stopped short. Near the arm's length and short of the cube, that is
      // the arm's end; otherwise the arm cannot fold that way for now.
      // Either way the cubes around this one are left for now.
      const engine::Vec3 p = t->position();
      const float headReach = RootDistance(head, base);
      if (RootDistance(p, base) > headReach && (armLength <= 0.0f || headReach > kArmEnd * armLength))
        reach_ = std::min(reach_, headReach + kReachSlack);
      for (engine::Transform* c : cubes)
        if (PlaneDistance(c->position(), p) <= kSkipRadius && Intact(*c)) skipped_.insert(c);
      skipped_.insert(t);
      t = nullptr;
      target_.Reset();
    }
  }
  // Along the lane, or on to the next one.
  engine::Transform* next = NextInLane(head, base);
  if (!next) {
    if (now < nextChoice_) return engine::Vec2(0.0f);
    nextChoice_ = now + kChoiceInterval;
    if (!ChooseLane(head, base) && (!skipped_.empty() || reach_ < 1e9f)) {
      // Everything within the learned reach is gone: try the skipped cubes
      // again with a little more reach. The arm strains towards them as a
      // player's would, and the fuel runs down.
      skipped_.clear();
      reach_ *= kStrainGrowth;
      ChooseLane(head, base);
    }
    next = NextInLane(head, base);
    if (!next && lane_ >= 0) {
      laneDir_ = -laneDir_;
      next = NextInLane(head, base);
    }
  }
  if (!next) {
    target_.Reset();
    return engine::Vec2(0.0f);
  }
  const engine::Vec3 aim(next->position().x, bandY_[static_cast<size_t>(lane_)], next->position().z);
  if (next != t) {
    target_ = next;
    improvedAt_ = now;
    bestDistance_ = PlaneDistance(aim, head);
  }
  targetPos_ = aim;
  const engine::Vec2 to{aim.x - head.x, aim.y - head.y};
  const float len = std::hypot(to.x, to.y);
  if (len < 1e-4f) return engine::Vec2(0.0f);
  pushSeconds_ += dt;
  return to / len;
}

}  // namespace cubedig::bot
