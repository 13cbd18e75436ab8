#include "game/shell/Settings.h"

#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "game/foundation/GameProperties.h"

#if __has_include("game/audio/ASMRSwicher.h")
#include "game/audio/ASMRSwicher.h"
#define CUBEDIG_HAS_ASMR_SWICHER 1
#endif

namespace cubedig {

void Settings::Awake() {
  if (soundSwicherButton) soundSwicherButton->onClick.AddListener([this] { SoundClicked(); }, this);
  if (hapticSwicherButton) hapticSwicherButton->onClick.AddListener([this] { HapticClicked(); }, this);
}

void Settings::FillReferences() {
  engine::GameObject* manager = engine().Find("Manager");
  if (!manager) return;
  if (!gameProperties) gameProperties = manager->GetComponent<GameProperties>();
#ifdef CUBEDIG_HAS_ASMR_SWICHER
  if (!aSMRSwicher) aSMRSwicher = manager->GetComponent<ASMRSwicher>();
#endif
}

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
#ifdef CUBEDIG_HAS_ASMR_SWICHER
  if (aSMRSwicher) aSMRSwicher->SwichSound(on);
#endif
}

void Settings::HapticClicked() {
  if (!gameProperties) return;
  const bool on = !gameProperties->IsHapticEnable();
  gameProperties->SetHapticEnable(on);
  SetSwitch(hapticSwicherButton.Get(), on);
#ifdef CUBEDIG_HAS_ASMR_SWICHER
  if (aSMRSwicher) aSMRSwicher->SwichHaptic(on);
#endif
}

void Settings::OnDestroy() {
  if (soundSwicherButton) soundSwicherButton->onClick.RemoveAllListeners();
  if (hapticSwicherButton) hapticSwicherButton->onClick.RemoveAllListeners();
}

}  // namespace cubedig
