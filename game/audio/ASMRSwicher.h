#pragma once
// Applies the sound and vibration settings to every switchable player of
// the scene: on start from the saved settings, and whenever the settings
// screen changes one.

#include <vector>

#include "engine/core/Engine.h"

namespace cubedig {

class GameplayHaptic;
class GameProperties;

class ASMRSwicher : public engine::Component {
 public:
  // Objects carrying a sound player (ISwichSound), switched in this order.
  std::vector<engine::Ref<engine::GameObject>> soundObjects;
  engine::Ref<GameplayHaptic> haptic;
  engine::Ref<GameProperties> gameProperties;

  void Start() override;

  void SwichSound(bool on);
  void SwichHaptic(bool on);
};

}  // namespace cubedig
