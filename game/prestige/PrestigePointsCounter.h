#pragma once
// The prestige-point balance on the menu. It redraws itself whenever the
// truncated balance differs from what it shows, whoever changed it.

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class Label;
}

namespace cubedig {

class PrestigePointsCounter : public SingletonMB<PrestigePointsCounter> {
 public:
  static constexpr float kVideoReward = 50.0f;

  engine::Ref<engine::Label> text;
  int _lastPrestige = -1;

  void Update() override;
  // Nothing to do: the counter redraws itself every frame.
  void UpdateValue() {}
  // The reward of the prestige-point video: +50 points.
  void Addpoint_1();
  // Asks the ad bridge for the prestige-point video, handing it Addpoint_1
  // as its reward. Whether the reward runs is the bridge's business.
  void PointBullet();

  // "PrestigePoints" truncated toward zero, saturated at the int range.
  static int Balance();

 private:
  void GrantVideoReward();
};

}  // namespace cubedig
