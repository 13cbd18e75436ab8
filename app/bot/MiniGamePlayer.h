#pragma once
// Plays the out-of-fuel timing game: for each shot it decides (with the
// configured hit rate) whether to aim for the target or away from it, then
// presses Action on the frame the sweeping pointer will be where it wants.
// It reads where the pointer and the target are; the shot itself goes
// through the Action input like a player's.

#include "engine/core/Random.h"

namespace cubedig {
class NoGasMiniGame;
}

namespace cubedig::bot {

class MiniGamePlayer {
 public:
  MiniGamePlayer(double hitRate, uint64_t seed);
  // Called every frame while the game runs; true when Action is to be
  // pressed now.
  bool Update(const NoGasMiniGame& game);
  // The game stopped (hit, miss or closed): the next shot is decided anew.
  void Reset();

  int shotsAimedToHit() const { return aimedHits_; }
  int shotsAimedToMiss() const { return aimedMisses_; }

 private:
  double hitRate_;
  engine::Random random_;
  bool decided_ = false;
  bool aimToHit_ = true;
  bool pressed_ = false;
  int framesSincePress_ = 0;
  int framesAiming_ = 0;
  int lastTry_ = -1;
  int lastLvl_ = -1;
  float lastPointer_ = 0.0f;
  bool havePointer_ = false;
  int aimedHits_ = 0, aimedMisses_ = 0;
};

}  // namespace cubedig::bot
