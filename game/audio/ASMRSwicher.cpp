/*
 * Reads the two settings once in Start and pushes them to the listed sound players and the haptic
 * component. The switch methods store nothing, so they can be called again whenever a setting
 * changes.
 */
#include "game/audio/ASMRSwicher.h"

#include "engine/core/GameObject.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/ISwichSound.h"
#include "game/audio/RuntimePlatform.h"
#include "game/foundation/GameProperties.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SaveKeys.h"

namespace cubedig {

void ASMRSwicher::Start() {
  // A component on this same object takes precedence over a reference assigned beforehand; without
  // one, that reference stays.
  if (auto* own = GetComponent<GameProperties>()) gameProperties = own;
  if (auto* own = GetComponent<GameplayHaptic>()) haptic = own;
  // Without the settings wrapper the keys are read with its own rule, so a
  // scene assembled without one is not silent for good.
  const bool sound = gameProperties ? gameProperties->IsSoundEnable() : PlatformPrefs::GetInt(FoundationKeys::Sound, 1) == 1;
  const bool vibration = gameProperties ? gameProperties->IsHapticEnable() : PlatformPrefs::GetInt(FoundationKeys::Haptic, 1) == 1;
  SwichSound(sound);
  SwichHaptic(vibration);
}

void ASMRSwicher::SwichSound(bool on) {
  for (const auto& ref : soundObjects) {
    engine::GameObject* go = ref.Get();
    // Empty references and objects without an ISwichSound are passed over, so the remaining
    // entries are still switched.
    if (!go) continue;
    ISwichSound* player = go->GetComponent<ISwichSound>();
    if (!player) continue;
    if (on) player->SoundOn();
    else player->SoundOff();
  }
}

void ASMRSwicher::SwichHaptic(bool on) {
  GameplayHaptic* h = haptic.Get();
  if (!h) return;
  // On Android this ends in HapticOff even when on is true.
  if (!RuntimePlatform::IsAndroid() && on) h->HapticOn();
  else h->HapticOff();
}

}  // namespace cubedig
