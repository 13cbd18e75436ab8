/*
 * Adds up frame time and, once the sum passes showTime, may show the reminder, sends the ad call
 * and starts again from zero. The reminder sits in a function-local static reference, so instances
 * of this component share it.
 */
#include "game/ads/Add30AD.h"

#include "engine/core/GameObject.h"
#include "game/ads/ADManager.h"
#include "game/ads/OpenAD.h"

namespace cubedig {
namespace {
engine::Ref<engine::GameObject>& Reminder() {
  static engine::Ref<engine::GameObject> ref;
  return ref;
}
}  // namespace

engine::GameObject* Add30AD::eyeProtection() { return Reminder().Get(); }

void Add30AD::ShowReminder() {
  if (engine::GameObject* made = Reminder().Get()) {
    made->SetActive(true);
    return;
  }
  if (!eyeProtectionTemplate.build) return;
  engine::GameObject& go = engine().Instantiate(eyeProtectionTemplate);
  go.SetName("EyeProtection");
  engine().DontDestroyOnLoad(go);
  Reminder() = &go;
}

void Add30AD::Update() {
  addAD += time().DeltaTime();
  if (addAD <= showTime) return;
  const ADManager* m = ADManager::Existing();
  if (open && m && m->TimeShowAD) ShowReminder();
  // Sent even when no reminder was shown: open and TimeShowAD gate the reminder only.
  OpenAD::Instance(engine()).YSAD("Show30s", true);
  addAD = 0.0f;
}

}  // namespace cubedig
