#pragma once
// The periodic ad: every `showTime` seconds of this object's active time it
// calls "Show30s", and (when `open` is set and ads may run) first shows the
// eye-protection reminder. The reminder is one object for the whole
// process: made the first time, shown again afterwards, in every scene.

#include "engine/core/Engine.h"

namespace cubedig {

class Add30AD : public engine::Component {
 public:
  float addAD = 0.0f;
  bool open = true;
  float showTime = 30.0f;
  // The reminder's template (the game resource "EyeProtection").
  engine::Prefab eyeProtectionTemplate;

  // The reminder, once made (it survives scene loads).
  static engine::GameObject* eyeProtection();

  void Update() override;

 private:
  void ShowReminder();
};

}  // namespace cubedig
