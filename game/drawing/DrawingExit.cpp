/*
 * Two buttons end the screen by storing the drawing-level flag, 1 for ready and 0 for no thanks,
 * and loading the gameplay scene. The ready button must first get a picture with enough filled
 * cells and keep it; if either step fails, the hint shows and the screen stays. Both check the
 * scene's one DrawingExit, so the first to leave shuts out the other.
 */
#include "game/drawing/DrawingExit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/drawing/DrawingCanvas.h"
#include "game/drawing/DrawnLevel.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SceneNames.h"
#include "game/level/SaveKeys.h"

namespace cubedig {

void DrawingReadyButton::Start() {
  if (!button) button = GetComponent<engine::Button>();
  if (button) {
    engine::Ref<DrawingReadyButton> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  }
  if (emptyHint) emptyHint->SetActive(false);
}

void DrawingReadyButton::OnClick() {
  DrawingExit& exit = DrawingExit::Of(*this);
  if (m_Clicked || exit.leaving || !canvas) return;
  int filled = 0;
  auto picture = DrawnLevel::FromCanvas(*canvas->canvas().texture(), &filled);
  if (filled < DrawnLevel::kMinFilledCells) {
    ShowHint();
    return;
  }
  std::string error;
  if (!DrawnLevel::Keep(picture, error)) {
    // Without the picture there is no drawn level to load; the player may
    // still leave with "No thanks".
    engine::Log::Error("Drawing: " + error);
    ShowHint();
    return;
  }
  // Raised after the picture is kept, so a refused or failed attempt leaves both buttons working.
  m_Clicked = true;
  exit.leaving = true;
  // Set before the load: the gameplay scene reads it while it is built.
  PlatformPrefs::SetInt(LevelKeys::IsDrawingLevel, 1);
  engine().LoadSceneAsync(SceneNames::GamePlay);
}

void DrawingReadyButton::ShowHint() {
  if (!emptyHint) return;
  emptyHint->SetActive(true);
  // Another refused click starts the 2.5 seconds again.
  hintUntil_ = engine().time().UnscaledTime() + kHintSeconds;
}

void DrawingReadyButton::Update() {
  // A negative hintUntil_ means no hint is waiting to be hidden.
  if (hintUntil_ >= 0.0f && engine().time().UnscaledTime() >= hintUntil_) {
    hintUntil_ = -1.0f;
    if (emptyHint) emptyHint->SetActive(false);
  }
}

void DrawingNoThanksButton::Start() {
  if (!button) button = GetComponent<engine::Button>();
  if (button) {
    engine::Ref<DrawingNoThanksButton> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  }
}

void DrawingNoThanksButton::OnClick() {
  DrawingExit& exit = DrawingExit::Of(*this);
  if (m_Clicked || exit.leaving) return;
  m_Clicked = true;
  exit.leaving = true;
  // Written even when declining, since an earlier drawing may have left it at 1.
  PlatformPrefs::SetInt(LevelKeys::IsDrawingLevel, 0);
  engine().LoadSceneAsync(SceneNames::GamePlay);
}

}  // namespace cubedig
