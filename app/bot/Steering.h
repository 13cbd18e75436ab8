#pragma once
// Where the bot points the stick during a run. Fuel burns only while the
// stick is pushed and the head moves with the stick, so fuel buys distance;
// a head that rests on intact cubes keeps knocking them loose for free. So,
// as a careful player does:
//
// - while the head touches intact cubes it holds still and lets the saw
//   eat them, however long that takes (a touch that breaks nothing for a
//   long while is given up);
// - otherwise it mows the wall in lanes: horizontal bands five cubes high
//   (six for a head that reaches far enough), what the head clears in one
//   pass with its centre on the band's middle; each run of cubes in a band
//   swept from one end to the other, the next run being the one whose end
//   is nearest (so the head snakes back along the next band);
// - it does not push against the arm's end: a head that stops getting
//   closer to where it steers marks the arm's reach in that direction, and
//   cubes beyond it are left for the rest of the run. When everything
//   within reach is gone it strains a little farther.

#include <algorithm>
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
  // A new run: the arm may have been rebuilt longer, the wall is whole.
  void Reset();
  // The stick for this frame. `cubes` are the wall's cubes (the intact ones count), `head`
  // the head's place, `base` the arm's root; `now` is game time.
  // `touching` is how many intact cubes the head touches, `knocked` how
  // many cubes the run has knocked loose so far.
  // `headRadius` is how far from its centre the head touches cubes (its
  // trigger's radius in the wall's plane); it sets the lanes' height.
  // `armLength` is the arm's length (0: unknown): a head that stops short
  // well inside it is not at the arm's end.
  engine::Vec2 Update(const std::vector<engine::Transform*>& cubes, engine::Vec3 head, engine::Vec3 base, double now,
                      int touching = 0, int knocked = 0, float headRadius = 0.2f, float armLength = 0.0f);

  // An arm whose root rides a rail: the root can roll this far towards -x
  // from where it starts (0: a fixed root). Distances from the root are
  // then taken from the nearest point of that stretch.
  void SetRailTravel(float travel) { railTravel_ = std::max(0.0f, travel); }
  float railTravel() const { return railTravel_; }
  // The distance in the wall's plane from p to the root (or its rail).
  float RootDistance(engine::Vec3 p, engine::Vec3 base) const;

  bool hasTarget() const { return !target_.IsNull(); }
  engine::Vec3 targetPosition() const { return targetPos_; }
  int skipped() const { return static_cast<int>(skipped_.size()); }
  float reach() const { return reach_; }
  // Game seconds spent pushing the stick / holding still over cubes, and
  // the distance the head has travelled, this run.
  double pushSeconds() const { return pushSeconds_; }
  double holdSeconds() const { return holdSeconds_; }
  double path() const { return path_; }
  // The farthest the head has been from the arm's root this run.
  float farthest() const { return farthest_; }

 private:
  void BuildBands(const std::vector<engine::Transform*>& cubes, float headRadius);
  bool Eligible(const engine::Transform& t, engine::Vec3 base) const;
  // The next cube ahead in the lane being mown, or null when it is done.
  engine::Transform* NextInLane(engine::Vec3 head, engine::Vec3 base) const;
  // Picks the run of cubes (in some band) whose end is nearest the head.
  bool ChooseLane(engine::Vec3 head, engine::Vec3 base);

  // Bands of the wall, bottom to top.
  std::vector<std::vector<engine::Transform*>> bands_;
  std::vector<float> bandY_;
  float laneHeight_ = 0.5f;
  int lane_ = -1;
  bool started_ = false;
  float laneDir_ = 1.0f;
  float laneLo_ = 0.0f, laneHi_ = 0.0f;
  std::vector<float> xs_;

  engine::Ref<engine::Transform> target_;
  engine::Vec3 targetPos_{0.0f};
  double improvedAt_ = 0.0;
  float bestDistance_ = 0.0f;
  double nextChoice_ = 0.0;
  // The arm's reach from its root, learned from the head stopping short.
  float reach_ = 1e9f;
  int lastKnocked_ = -1;
  double lastKnockAt_ = 0.0;
  double lastUpdate_ = -1.0;
  double pushSeconds_ = 0.0;
  double holdSeconds_ = 0.0;
  double path_ = 0.0;
  float farthest_ = 0.0f;
  float railTravel_ = 0.0f;
  engine::Vec3 lastHead_{0.0f};
  std::unordered_set<const engine::Transform*> skipped_;
};

}  // namespace cubedig::bot
