/*
 * Binds rewards to button presses and finds or creates the lock on the button's own object. Wire
 * gets its lock through Lock, then adds a click listener that owns the reward; an empty reward or
 * completion is skipped.
 */
#include "game/ui/RewardedOffer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/RVLoadingSprite.h"

namespace cubedig::RewardedOffer {

void Grant(const std::function<void(bool)>& completion) {
  if (completion) completion(true);
}

RVLoadingSprite& Lock(engine::Button& button) {
  if (RVLoadingSprite* lock = button.gameObject().GetComponent<RVLoadingSprite>()) return *lock;
  auto& lock = button.gameObject().AddComponent<RVLoadingSprite>();
  lock.buttonRV = &button;
  return lock;
}

RVLoadingSprite& Wire(engine::Button& button, std::function<void()> reward) {
  RVLoadingSprite& lock = Lock(button);
  button.onClick.AddListener([reward = std::move(reward)] {
    if (reward) reward();
  });
  return lock;
}

}  // namespace cubedig::RewardedOffer
