#include "app/bot/MiniGamePlayer.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/excavator/NoGasMiniGame.h"

namespace cubedig::bot {

MiniGamePlayer::MiniGamePlayer(double hitRate, uint64_t seed) : hitRate_(hitRate), random_(seed ^ 0x6d696e6967616d65ull) {}

void MiniGamePlayer::Reset() {
  decided_ = false;
  pressed_ = false;
  havePointer_ = false;
  framesAiming_ = 0;
  lastTry_ = lastLvl_ = -1;
}

bool MiniGamePlayer::Update(const NoGasMiniGame& game) {
  engine::RectTransform* p = game.pointer.Get();
  engine::RectTransform* t = game.target.Get();
  if (!game.isRunning || !p || !t) {
    Reset();
    return false;
  }
  // A hit sets the game up again for the next shot with the same flag.
  if (game.tryNum != lastTry_ || game.lvl != lastLvl_) {
    lastTry_ = game.tryNum;
    lastLvl_ = game.lvl;
    decided_ = false;
    pressed_ = false;
    havePointer_ = false;
    framesAiming_ = 0;
  }
  if (!decided_) {
    aimToHit_ = random_.Value() < hitRate_;
    (aimToHit_ ? aimedHits_ : aimedMisses_) += 1;
    decided_ = true;
  }
  const float x = p->anchoredPosition().x;
  const float velocity = havePointer_ ? x - lastPointer_ : 0.0f;
  const bool moving = havePointer_ && velocity != 0.0f;
  lastPointer_ = x;
  havePointer_ = true;
  if (pressed_) {
    // A press the game did not take (it was busy, or the frame was lost):
    // aim again rather than wait for ever.
    if (++framesSincePress_ < 15) return false;
    pressed_ = false;
  }
  if (!moving) return false;
  ++framesAiming_;

  // The press is read on the next frame, after the pointer has moved once
  // more; aim at where it will be then.
  const float next = x + velocity;
  const float half = game.targetCurrSizeX / 2.0f;
  const float centre = t->anchoredPosition().x;
  const float off = std::fabs(next - centre);
  bool shoot;
  if (aimToHit_) {
    // As close to the centre as the sweep allows: inside, and the frame
    // after would be no closer.
    // A sweep too fast for that is taken at its closest pass.
    const float after = std::fabs(next + velocity - centre);
    const float slack = framesAiming_ > 360 ? half + std::fabs(velocity) / 2.0f : (framesAiming_ > 180 ? half : half * 0.8f);
    shoot = off <= slack && after >= off;
  } else {
    shoot = off > half + std::fabs(velocity) * 2.0f + 10.0f && std::fabs(x - centre) > half + 10.0f;
  }
  if (shoot) {
    pressed_ = true;
    framesSincePress_ = 0;
  }
  return shoot;
}

}  // namespace cubedig::bot
