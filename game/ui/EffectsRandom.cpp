/*
 * Hands callers one shared generator with a fixed seed, created on first use.
 */
#include "game/ui/EffectsRandom.h"

namespace cubedig {

engine::Random& EffectsRandom() {
  static engine::Random random(0x5EEDF00Dull);
  return random;
}

}  // namespace cubedig
