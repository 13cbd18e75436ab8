/*
 * Turns a coin request into a burst from the shared emitter, or straight into the callback when
 * there is no emitter.
 */
#include "game/excavator/CoinFxReceiver.h"

#include "engine/ui/RectTransform.h"
#include "game/excavator/CoinFxEmitter.h"

namespace cubedig {

void CoinFxReceiver::Awake() {
  if (!m_RectTransform) m_RectTransform = GetComponent<engine::RectTransform>();
}

void CoinFxReceiver::RequestCoins(std::function<void()> callback) {
  CoinFxEmitter* emitter = CoinFxEmitter::Instance();
  if (!emitter) {
    // No effect in this scene: the reward still has to arrive.
    if (callback) callback();
    return;
  }
  const engine::Screen& screen = engine().screen();
  // Offsets are half the screen, negated: 1080 by 1920 gives (-540, -960).
  emitter->EmitFxToward(*this, -static_cast<float>(screen.width()) / 2.0f, -static_cast<float>(screen.height()) / 2.0f,
                        std::move(callback));
}

}  // namespace cubedig
