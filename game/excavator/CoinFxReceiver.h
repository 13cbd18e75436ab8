#pragma once
// A UI element that coins can fly to (a money counter, a reward panel).

#include <functional>

#include "engine/core/Engine.h"

namespace engine {
class RectTransform;
}

namespace cubedig {

class CoinFxReceiver : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> m_RectTransform;

  void Awake() override;
  // Flies the coins from the screen's lower left towards this element and
  // calls `callback` when the last one arrives.
  void RequestCoins(std::function<void()> callback);
};

}  // namespace cubedig
