#pragma once
// Where the bot points the stick during a run: at the nearest intact cube
// the arm can reach. Reach is learned: a cube the head stops short of marks
// how far the arm goes in that direction, and cubes beyond it are skipped
// for the rest of the run. While the head touches cubes that keep breaking
// loose it holds still: fuel burns only while the stick is pushed.

#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Transform;
}

namespace cubedig::bot {

class Steering {
 public:
  // A new run: the arm may have been rebuilt longer.
  void Reset();
  // The stick for this frame. `cubes` are the wall's cubes (the intact ones count), `head`
  // the head's place, `base` the arm's root; `now` is game time.
  // `touching` is how many intact cubes the head touches, `knocked` how
  // many cubes the run has knocked loose so far.
  engine::Vec2 Update(const std::vector<engine::Transform*>& cubes, engine::Vec3 head, engine::Vec3 base, double now,
                      int touching = 0, int knocked = 0);

  bool hasTarget() const { return !target_.IsNull(); }
  engine::Vec3 targetPosition() const { return targetPos_; }
  int skipped() const { return static_cast<int>(skipped_.size()); }
  float reach() const { return reach_; }

 private:
  void Choose(const std::vector<engine::Transform*>& cubes, engine::Vec3 head, engine::Vec3 base, double now);

  engine::Ref<engine::Transform> target_;
  engine::Vec3 targetPos_{0.0f};
  double chosenAt_ = 0.0;
  double improvedAt_ = 0.0;
  float bestDistance_ = 0.0f;
  double nextChoice_ = 0.0;
  // Learned from the head stopping short; unlimited until then.
  float reach_ = 1e9f;
  int lastKnocked_ = -1;
  double lastKnockAt_ = 0.0;
  double holdingSince_ = -1.0;
  std::unordered_set<const engine::Transform*> skipped_;
};

}  // namespace cubedig::bot
