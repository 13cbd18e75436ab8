#pragma once
// The sound and vibration players of a game scene, built on its "Manager"
// object with the game's own synthesised clips: the gameplay effects and
// the engine hum, the interface sounds, the ambience, the vibration player
// with the controller schemes, and the switch that applies the saved
// settings to all of them on start.
//
// Build it while the scene is being assembled (inside a scene builder or
// Engine::BuildTree), then point `uiAudio->_canvases` at the interface
// roots whose tagged buttons should click, and bind
// `uiAudio->gameManagerHaptic` and `gameplayAudio->_joystick`.

#include "engine/core/Engine.h"

namespace cubedig {

class AmbientAuidio;
class ASMRSwicher;
class ControllerVibrations;
class GameplayAudio;
class GameplayHaptic;
class UIAudio;

struct SoundPlayers {
  GameplayAudio* gameplayAudio = nullptr;
  UIAudio* uiAudio = nullptr;
  AmbientAuidio* ambient = nullptr;
  GameplayHaptic* haptic = nullptr;
  ControllerVibrations* vibrations = nullptr;
  ASMRSwicher* swicher = nullptr;
};

// Adds a GameProperties to `manager` when it has none (the switch reads the
// settings through it).
SoundPlayers BuildSoundPlayers(engine::GameObject& manager);

}  // namespace cubedig
