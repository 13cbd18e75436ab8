#pragma once
// Interface sounds, and a click (plus a vibration, off phones) on every
// button tagged "Button" below the given interface roots. Buttons are
// gathered once, on start: buttons created later stay silent.

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/audio/ISwichSound.h"
#include "game/run/UISoundType.h"

namespace cubedig {

class GameplayHaptic;

class UIAudio : public engine::Component, public ISwichSound {
 public:
  static constexpr const char* kButtonTag = "Button";

  // Its own source, taken from its object on start.
  engine::Ref<engine::AudioSource> audioSource;
  bool canPlay = false;
  engine::AudioClipPtr _button;
  engine::AudioClipPtr _lostFuel;
  engine::AudioClipPtr _upgrade;
  engine::AudioClipPtr _win;
  engine::AudioClipPtr _coinAppear;
  engine::AudioClipPtr _buildingUpgrade;
  // The progress bar passing a quarter, a half, three quarters.
  engine::AudioClipPtr _milestone;
  // Interface roots whose tagged buttons click (the roots themselves too).
  std::vector<engine::Ref<engine::GameObject>> _canvases;
  // The single game manager's haptic player, or null when the scene has no
  // game manager. The game manager builds on this library, so the scene
  // assembly binds it; unbound, button clicks do not vibrate.
  std::function<GameplayHaptic*()> gameManagerHaptic;

  void Start() override;
  void OnDestroy() override;

  void PlaySound(UISoundType soundType);
  void PlayButtonSound();
  void PlayButtonHaptic();

  void SoundOn() override;
  void SoundOff() override;

  // The buttons that got a click sound on start (still alive or not).
  const std::vector<engine::Ref<engine::Button>>& soundButtons() const { return buttons_; }

 private:
  void PlayOnce(const engine::AudioClipPtr& clip);

  std::vector<engine::Ref<engine::Button>> buttons_;
};

}  // namespace cubedig
