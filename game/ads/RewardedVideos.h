#pragma once
// Answers the game's requests for a rewarded video by name ("money1" from
// the money counter, "point1" from the prestige counter): the request goes
// to the ad bridge, and the reward is granted at once, once per request,
// as every offer of this game grants at the press. Nothing comes back from
// the bridge to wait for.

#include "engine/core/Engine.h"

namespace cubedig {

class RewardedVideos : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace cubedig
