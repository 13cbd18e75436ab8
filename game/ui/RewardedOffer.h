#pragma once
// The one rule of every video offer in this game: the reward is granted the
// moment the offer is pressed. No video plays, so a completion that takes
// a success flag is called at once with true.
//
//   RewardedOffer::Wire(*reducedButton, [shop] { if (shop) shop->BuyLongByRV(true); });
//
// Wire also puts the short lock (RVLoadingSprite) on the button, so a
// double click within the lock is one claim.

#include <functional>

namespace engine {
class Button;
}

namespace cubedig {

class RVLoadingSprite;

namespace RewardedOffer {

// Runs `completion(true)` now.
void Grant(const std::function<void(bool)>& completion);

// The button's press runs `reward` (once per press the lock lets through)
// and the button gains its lock; returns the lock.
RVLoadingSprite& Wire(engine::Button& button, std::function<void()> reward);

// Only the lock, for buttons whose press is already bound elsewhere.
RVLoadingSprite& Lock(engine::Button& button);

}  // namespace RewardedOffer
}  // namespace cubedig
