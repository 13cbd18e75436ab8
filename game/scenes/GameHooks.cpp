/*
 * Points the hook slots of the excavator, the fuel gauge and the selling zone at the sound and
 * haptic players of the game manager passed with the call; a player that is not set is skipped.
 */
#include "game/scenes/GameHooks.h"

#include "game/audio/GameplayAudio.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/UIAudio.h"
#include "game/excavator/ExcavatorHooks.h"
#include "game/excavator/FuelSellHooks.h"
#include "game/flow/GameManager.h"

namespace cubedig {

void InstallGameHooks() {
  ExcavatorHooks::DigSound = [](GameManager& gm) {
    if (gm.GameplayAudio) gm.GameplayAudio->PlaySound(GameplaySoundType::DigSound);
  };
  ExcavatorHooks::DigHaptic = [](GameManager& gm) {
    if (gm.GameplayHaptic) gm.GameplayHaptic->PlayHaptic(HapticType::Dig);
  };
  // The type comes as a plain int and is cast without a range check, so callers must send a value
  // of HapticType.
  FuelSellHooks::PlayHaptic = [](GameManager& gm, int type) {
    if (gm.GameplayHaptic) gm.GameplayHaptic->PlayHaptic(static_cast<HapticType>(type));
  };
  FuelSellHooks::PlayUISound = [](GameManager& gm, int type) {
    if (gm.UIAudio) gm.UIAudio->PlaySound(static_cast<UISoundType>(type));
  };
}

}  // namespace cubedig
