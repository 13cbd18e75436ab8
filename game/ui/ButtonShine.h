#pragma once
// A band of light that sweeps across a button now and then, drawing the
// eye to an offer. It runs on unscaled time, so it keeps sweeping over a
// paused game, and it can be switched off (a running countdown on the same
// button should not glitter).
//
//   ButtonShine& shine = ButtonShine::Build(buttonObject);
//   shine.SetShine(false);

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace cubedig {

class ButtonShine : public engine::Component {
 public:
  float sweepSeconds = 0.6f;  // the band's trip across the button
  float restSeconds = 1.8f;   // dark time between two trips
  engine::Ref<engine::RectTransform> band;

  void Update() override;

  void SetShine(bool on);
  bool IsShining() const { return on_; }
  // Where the band is in its cycle, 0..1 across the button, or -1 resting.
  float BandPhase() const;

  // Adds a clipped child stretched over `button` holding the band, and the
  // shine itself on the button; it starts switched on.
  static ButtonShine& Build(engine::GameObject& button);

 private:
  void Place();
  bool on_ = true;
  float clock_ = 0.0f;
};

}  // namespace cubedig
