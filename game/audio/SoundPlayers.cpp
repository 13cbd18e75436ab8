/*
 * Assembles the sound and vibration objects of a scene under the manager and wires them together.
 * GameClips synthesises the clips on its first call, and BuildSoundPlayers hands them to the
 * players. Gameplay, interface and ambience each get a child object, while the vibration parts and
 * the switch sit on the manager itself. The returned struct holds plain pointers into the scene,
 * with which the caller finishes the binding.
 */
#include "game/audio/SoundPlayers.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "game/audio/ASMRSwicher.h"
#include "game/audio/AmbientAuidio.h"
#include "game/audio/ControllerVibrations.h"
#include "game/audio/GameplayAudio.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/UIAudio.h"
#include "game/foundation/GameProperties.h"

namespace cubedig {

namespace {

// Synthesising takes a moment and the clips never change: every scene
// shares one set.
struct Clips {
  std::vector<engine::AudioClipPtr> dig, scratch;
  engine::AudioClipPtr coin, upgrade, button, lostFuel, win, coinAppear, buildingUpgrade, hum, ambience, milestone;
};

// The function-local static is built once, on the first call, and lives until the program ends, so
// the returned reference outlasts any scene.
const Clips& GameClips() {
  static const Clips clips = [] {
    Clips c;
    for (int i = 0; i < engine::SoundBank::kDigVariants; ++i) c.dig.push_back(engine::SoundBank::DigCrunch(i));
    for (int i = 0; i < engine::SoundBank::kScratchVariants; ++i) c.scratch.push_back(engine::SoundBank::Scratch(i));
    c.coin = engine::SoundBank::Coin();
    c.upgrade = engine::SoundBank::Upgrade();
    c.button = engine::SoundBank::ButtonClick();
    c.lostFuel = engine::SoundBank::LostFuel();
    c.win = engine::SoundBank::Win();
    c.coinAppear = engine::SoundBank::CoinAppear();
    c.buildingUpgrade = engine::SoundBank::BuildingUpgrade();
    c.milestone = engine::SoundBank::Milestone();
    c.hum = engine::SoundBank::EngineHum();
    c.ambience = engine::SoundBank::Ambience();
    return c;
  }();
  return clips;
}

// The switch starts every sound; nothing plays on its own.
engine::AudioSource& AddSource(engine::GameObject& go, engine::AudioClipPtr clip, float volume, bool loop) {
  auto& source = go.AddComponent<engine::AudioSource>();
  source.clip = std::move(clip);
  source.volume = volume;
  source.loop = loop;
  source.playOnAwake = false;
  return source;
}

}  // namespace

// Apart from GameProperties, which is reused when present, everything is created anew, so a second
// call on one manager would double the players.
SoundPlayers BuildSoundPlayers(engine::GameObject& manager) {
  const Clips& clips = GameClips();
  engine::Engine& e = manager.engine();
  engine::Transform* parent = &manager.transform();
  SoundPlayers out;

  engine::GameObject& gameplay = e.CreateGameObject("GameplaySounds", parent);
  // The hum has an object of its own, apart from the pool sources that GameplayAudio adds to its
  // object. It is not entered in the pool, so FreeSource can't hand it to an effect.
  engine::GameObject& hum = e.CreateGameObject("EngineHum", &gameplay.transform());
  engine::AudioSource& humSource = AddSource(hum, clips.hum, 0.35f, true);
  out.gameplayAudio = &gameplay.AddComponent<GameplayAudio>();
  out.gameplayAudio->_digSounds = clips.dig;
  out.gameplayAudio->_scratchSounds = clips.scratch;
  out.gameplayAudio->_coinCollect = clips.coin;
  out.gameplayAudio->_upgrade = clips.upgrade;
  out.gameplayAudio->_machineAudioSource = &humSource;

  engine::GameObject& ui = e.CreateGameObject("UIAudio", parent);
  // No clip is set because UIAudio plays each one as a one-shot. The source must sit on this
  // object: UIAudio::Start looks for it there, and without it PlayOnce stays silent.
  AddSource(ui, nullptr, 1.0f, false);
  out.uiAudio = &ui.AddComponent<UIAudio>();
  out.uiAudio->_button = clips.button;
  out.uiAudio->_lostFuel = clips.lostFuel;
  out.uiAudio->_upgrade = clips.upgrade;
  out.uiAudio->_win = clips.win;
  out.uiAudio->_milestone = clips.milestone;
  out.uiAudio->_coinAppear = clips.coinAppear;
  out.uiAudio->_buildingUpgrade = clips.buildingUpgrade;

  engine::GameObject& ambient = e.CreateGameObject("AmbientAuidio", parent);
  AddSource(ambient, clips.ambience, AmbientAuidio::kVolume, true);
  out.ambient = &ambient.AddComponent<AmbientAuidio>();

  GameProperties* properties = manager.GetComponent<GameProperties>();
  if (!properties) properties = &manager.AddComponent<GameProperties>();
  out.vibrations = &manager.AddComponent<ControllerVibrations>();
  out.haptic = &manager.AddComponent<GameplayHaptic>();
  // With the reference set, GameplayHaptic finds its player without searching the scene.
  out.haptic->_controllerVibrations = out.vibrations;
  out.swicher = &manager.AddComponent<ASMRSwicher>();
  // The hum is not listed, as GameplayAudio starts and stops it in its own SoundOn and SoundOff.
  out.swicher->soundObjects = {&gameplay, &ui, &ambient};
  out.swicher->haptic = out.haptic;
  out.swicher->gameProperties = properties;
  return out;
}

}  // namespace cubedig
