/*
 * Ties two switches, sound and haptic, to the game properties. Enabling the panel copies the
 * current values into the switch animators; a click flips the value in the properties, then brings
 * the animator and the ASMRSwicher into line. Without game properties, neither enabling nor
 * clicking changes a switch.
 */
#include "game/shell/Settings.h"

#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "game/audio/ASMRSwicher.h"
#include "game/foundation/GameProperties.h"

namespace cubedig {

void Settings::Awake() {
  if (soundSwicherButton) soundSwicherButton->onClick.AddListener([this] { SoundClicked(); }, this);
  if (hapticSwicherButton) hapticSwicherButton->onClick.AddListener([this] { HapticClicked(); }, this);
}

// Looks up only what is still unset, so references assigned beforehand are kept. It runs again on
// each enable, which lets a manager created later be found.
void Settings::FillReferences() {
  engine::GameObject* manager = engine().Find("Manager");
  if (!manager) return;
  if (!gameProperties) gameProperties = manager->GetComponent<GameProperties>();
  if (!aSMRSwicher) aSMRSwicher = manager->GetComponent<ASMRSwicher>();
}

// A missing button or animator is simply skipped.
void Settings::SetSwitch(engine::Button* b, bool on) {
  if (!b) return;
  if (auto* anim = b->GetComponent<engine::Animator>()) anim->SetBool("on", on);
}

void Settings::OnEnable() {
  FillReferences();
  if (!gameProperties) return;
  SetSwitch(soundSwicherButton.Get(), gameProperties->IsSoundEnable());
  SetSwitch(hapticSwicherButton.Get(), gameProperties->IsHapticEnable());
}

void Settings::SoundClicked() {
  if (!gameProperties) return;
  const bool on = !gameProperties->IsSoundEnable();
  gameProperties->SetSoundEnable(on);
  SetSwitch(soundSwicherButton.Get(), on);
  if (aSMRSwicher) aSMRSwicher->SwichSound(on);
}

void Settings::HapticClicked() {
  if (!gameProperties) return;
  const bool on = !gameProperties->IsHapticEnable();
  gameProperties->SetHapticEnable(on);
  SetSwitch(hapticSwicherButton.Get(), on);
  if (aSMRSwicher) aSMRSwicher->SwichHaptic(on);
}

void Settings::OnDestroy() {
  if (soundSwicherButton) soundSwicherButton->onClick.RemoveAllListeners();
  if (hapticSwicherButton) hapticSwicherButton->onClick.RemoveAllListeners();
}

}  // namespace cubedig
