/*
 * Reads and writes the settings directly in PlatformPrefs and keeps no copy of its own. Switches
 * are stored as 1 or 0, and a key not yet saved reads as on. The sound effects, fullscreen and
 * resolution setters also apply the change at once, while the others only store it.
 */
#include "game/foundation/GameProperties.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/ResolutionManager.h"
#include "game/foundation/SaveKeys.h"

namespace cubedig {

// The stored switch doubles as the volume: 1 gives full volume, 0 silence.
void GameProperties::Start() { SetListenerVolume(static_cast<float>(PlatformPrefs::GetInt(FoundationKeys::Sfx, 1))); }

void GameProperties::SetListenerVolume(float volume) {
  if (auto* audio = engine().GetSystem<engine::AudioSystem>()) audio->SetListenerVolume(volume);
}

bool GameProperties::IsSoundEnable() const { return PlatformPrefs::GetInt(FoundationKeys::Sound, 1) == 1; }
void GameProperties::SetSoundEnable(bool on) { PlatformPrefs::SetInt(FoundationKeys::Sound, on ? 1 : 0); }

bool GameProperties::IsSfxEnable() const { return PlatformPrefs::GetInt(FoundationKeys::Sfx, 1) == 1; }
void GameProperties::SetSfxEnable(bool on) {
  PlatformPrefs::SetInt(FoundationKeys::Sfx, on ? 1 : 0);
  SetListenerVolume(on ? 1.0f : 0.0f);
}

bool GameProperties::IsHapticEnable() const { return PlatformPrefs::GetInt(FoundationKeys::Haptic, 1) == 1; }
void GameProperties::SetHapticEnable(bool on) { PlatformPrefs::SetInt(FoundationKeys::Haptic, on ? 1 : 0); }

bool GameProperties::IsFullScreen() const {
  return PlatformPrefs::GetInt(ResolutionManager::FULLSCREEN_KEY, 1) == 1;
}

void GameProperties::SetFullScreen(bool on) {
  PlatformPrefs::SetInt(ResolutionManager::FULLSCREEN_KEY, on ? 1 : 0);
  // Applied after the flag is stored, so anything that reads the flag meanwhile gets the new
  // value.
  ApplyResolution(GetResolution());
}

std::string GameProperties::GetResolution() const {
  return PlatformPrefs::GetString(ResolutionManager::RESOUTION_KEY, ResolutionManager::DefaultResolutionKey);
}

void GameProperties::SetNextResolution() {
  ResolutionManager* manager = ResolutionManager::Instance();
  if (!manager) return;  // no display to drive (a scene without the manager)
  // The step starts from the saved key, or from the default when none is saved.
  const std::string next = manager->GetNextResolutionKey(GetResolution());
  PlatformPrefs::SetString(ResolutionManager::RESOUTION_KEY, next);
  ApplyResolution(next);
}

void GameProperties::ApplyResolution(const std::string& key) {
  // Without a manager the saved choice stays in the store and nothing is applied.
  if (ResolutionManager* manager = ResolutionManager::Instance())
    manager->SetResolution(manager->GetResolution(key), false);
}

}  // namespace cubedig
