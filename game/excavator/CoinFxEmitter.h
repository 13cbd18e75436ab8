#pragma once
// Flies a burst of coins across the interface to a receiver: each coin
// bursts out to a random point, flies to the receiver and shrinks away.

#include <functional>

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace cubedig {

class CoinFxReceiver;

class CoinFxEmitter : public SingletonMB<CoinFxEmitter> {
 public:
  static constexpr int kCoins = 30;

  // The flying coin: a UI object with a rectangle (and an image).
  engine::Prefab m_CoinUITemplate;
  engine::Ref<engine::GameObject> m_CurrentCoinContainer;

  void EmitFxToward(CoinFxReceiver& receiver, float x, float y, std::function<void()> onCompleted);

 private:
  // One coin's flight from its place to `destination` (anchored position).
  void Fly(engine::GameObject& coin, engine::Vec2 destination, std::function<void()> onArrived);
};

}  // namespace cubedig
