/*
 * Turns plain int codes into the enum types of the game manager's sound and vibration players,
 * which are looked up on each call and not cached.
 */
#include "game/excavator/FuelSellHooks.h"

#include "game/audio/GameplayHaptic.h"
#include "game/audio/UIAudio.h"
#include "game/flow/GameManager.h"

namespace cubedig::FuelSellHooks {

void DefaultPlayHaptic(GameManager& gm, int hapticType) {
  if (GameplayHaptic* haptic = gm.GameplayHaptic.Get()) haptic->PlayHaptic(static_cast<HapticType>(hapticType));
}

void DefaultPlayUISound(GameManager& gm, int uiSoundType) {
  if (UIAudio* audio = gm.UIAudio.Get()) audio->PlaySound(static_cast<UISoundType>(uiSoundType));
}

}  // namespace cubedig::FuelSellHooks
