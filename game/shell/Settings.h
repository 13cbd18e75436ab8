#pragma once
// The small settings screen with two switches: sound and vibration.

#include "engine/core/Engine.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace cubedig {

class ASMRSwicher;
class GameProperties;

class Settings : public engine::Component {
 public:
  engine::Ref<ASMRSwicher> aSMRSwicher;
  engine::Ref<GameProperties> gameProperties;
  // Switch buttons whose animator has the bool parameter "on".
  engine::Ref<engine::Button> soundSwicherButton;
  engine::Ref<engine::Button> hapticSwicherButton;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SoundClicked();
  void HapticClicked();

 private:
  void FillReferences();
  static void SetSwitch(engine::Button* b, bool on);
};

}  // namespace cubedig
