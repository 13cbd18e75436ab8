/*
 * Plays interface clips through one source and hooks a click and a vibration onto tagged buttons.
 * Start reads _canvases once, so the roots must be set before it runs, and remembers each hooked
 * button for OnDestroy. canPlay gates the sounds alone; vibrations go to GameplayHaptic, which has
 * a switch of its own.
 */
#include "game/audio/UIAudio.h"

#include "engine/core/GameObject.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/RuntimePlatform.h"
#include "game/foundation/UsefulExtensions.h"

namespace cubedig {

void UIAudio::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  if (engine::AudioSource* source = audioSource.Get()) {
    source->loop = false;
    source->playOnAwake = false;
  }
  // Read once here, so RuntimePlatform::SetAndroid has to be called before this Start to have an
  // effect.
  const bool haptics = !RuntimePlatform::IsAndroid();
  for (const auto& root : _canvases) {
    if (!root) continue;
    for (engine::Button* button : UsefulExtensions::FindDeepChild<engine::Button>(*root, kButtonTag)) {
      // Passing this as the owner lets OnDestroy drop both listeners with one RemoveListeners call
      // per button.
      button->onClick.AddListener([this] { PlayButtonSound(); }, this);
      if (haptics) button->onClick.AddListener([this] { PlayButtonHaptic(); }, this);
      buttons_.emplace_back(button);
    }
  }
}

// The buttons may outlive the player (another scene piece holding them);
// their listeners must not call into a destroyed one.
void UIAudio::OnDestroy() {
  for (const auto& ref : buttons_)
    if (engine::Button* button = ref.Get()) button->onClick.RemoveListeners(this);
  buttons_.clear();
}

void UIAudio::PlaySound(UISoundType soundType) {
  if (!canPlay) return;
  switch (soundType) {
    case UISoundType::Button: PlayOnce(_button); break;
    case UISoundType::Upgrade: PlayOnce(_upgrade); break;
    case UISoundType::LostFuel: PlayOnce(_lostFuel); break;
    case UISoundType::Win: PlayOnce(_win); break;
    case UISoundType::CoinAppear: PlayOnce(_coinAppear); break;
    case UISoundType::BuildingUpgrade: PlayOnce(_buildingUpgrade); break;
    case UISoundType::Milestone: PlayOnce(_milestone); break;
  }
}

void UIAudio::PlayButtonSound() {
  if (canPlay) PlayOnce(_button);
}

void UIAudio::PlayButtonHaptic() {
  // Calling an empty std::function would throw, so an unbound one is tested first.
  if (!gameManagerHaptic) return;
  if (GameplayHaptic* haptic = gameManagerHaptic()) haptic->PlayHaptic(HapticType::Button);
}

void UIAudio::SoundOn() { canPlay = true; }
void UIAudio::SoundOff() { canPlay = false; }

void UIAudio::PlayOnce(const engine::AudioClipPtr& clip) {
  engine::AudioSource* source = audioSource.Get();
  if (!source || !clip) return;
  source->PlayOneShot(clip);
}

}  // namespace cubedig
