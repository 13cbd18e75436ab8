/*
 * Listens for rewarded video requests from Awake on, passing each name to OpenAD and then running
 * the reward itself.
 */
#include "game/ads/RewardedVideos.h"

#include <functional>
#include <string>

#include "game/ads/OpenAD.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void RewardedVideos::Awake() {
  engine::Listen(RunEvents::Of(*this).rewardedVideoRequested, *this,
                 [this](const char* name, std::function<void()> reward) {
                   // A null name becomes "", since a std::string cannot be built from null.
                   OpenAD::Instance(engine()).ADVideo(name ? name : "", reward);
                   if (reward) reward();
                 });
}

}  // namespace cubedig
