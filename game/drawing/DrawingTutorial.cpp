/*
 * Start either hides the hint at once, if the saved flag says it was shown, or clears the canvas,
 * plays the animation and sets a timer to hide it. The skip button and Back take the same path,
 * which hides the hint and cancels the timer.
 */
#include "game/drawing/DrawingTutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Animator.h"
#include "game/drawing/DrawingCanvas.h"
#include "game/drawing/SaveKeys.h"
#include "game/foundation/DelayManager.h"
#include "game/foundation/PlatformPrefs.h"

namespace cubedig {

void DrawingTutorial::Start() {
  if (PlatformPrefs::GetInt(DrawingKeys::TutorialShown) != 0) {
    Hide();
    return;
  }
  if (canvas) canvas->ResetCanvas();
  engine::Ref<DrawingTutorial> self(this);
  DelayAction& hide = ExtendedAction::Delay(
      engine(),
      [self] {
        if (self) self->Hide();
      },
      kShownSeconds);
  hide.Frequency(0.1f).Timescale(TimeScale::Scaled).Begin();
  pendingHide = &hide;
  shown_ = true;
  // Saved as soon as the hint appears, so leaving the screen halfway through still counts as
  // having seen it.
  PlatformPrefs::SetInt(DrawingKeys::TutorialShown, 1);
  if (animator) animator->Play(kAnimation);
}

void DrawingTutorial::SkipTutorialButtonClicked() {
  Hide();
  if (pendingHide) pendingHide->Cancel();
}

void DrawingTutorial::Update() {
  // Once the hint is hidden, Back does nothing here.
  if (!shown_) return;
  const engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
  if (input && input->GetButtonDown(engine::InputAction::Back)) SkipTutorialButtonClicked();
}

void DrawingTutorial::Hide() {
  shown_ = false;
  if (m_SkipText) m_SkipText->SetActive(false);
  if (m_BackgroundImage) m_BackgroundImage->SetActive(false);
  if (animator) animator->gameObject().SetActive(false);
}

}  // namespace cubedig
