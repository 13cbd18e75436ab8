#pragma once
// The player's settings as save-store keys: sound, sound effects (which
// also drive the global listener volume), vibration, fullscreen and the
// display resolution.

#include <string>

#include "engine/core/Component.h"

namespace cubedig {

class GameProperties : public engine::Component {
 public:
  void Start() override;

  bool IsSoundEnable() const;
  void SetSoundEnable(bool on);
  bool IsSfxEnable() const;
  void SetSfxEnable(bool on);
  bool IsHapticEnable() const;
  void SetHapticEnable(bool on);
  bool IsFullScreen() const;
  void SetFullScreen(bool on);
  std::string GetResolution() const;
  void SetNextResolution();

 private:
  void SetListenerVolume(float volume);
  void ApplyResolution(const std::string& key);
};

}  // namespace cubedig
