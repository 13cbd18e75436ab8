#include "game/excavator/NoGasMiniGame.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/InputController.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

float NoGasMiniGame::TargetWidth(int wonGames) const {
  const float w = targetStartSizeX * (1.0f - targetScaleMultiplier * static_cast<float>(wonGames));
  return std::clamp(w, std::min(kMinTargetWidth, targetStartSizeX), 2.0f * maxX);
}

float NoGasMiniGame::SweepSeconds(int wonGames) const {
  return std::max(kMinSweepSeconds, pointerSpeed - 0.1f * static_cast<float>(wonGames));
}

void NoGasMiniGame::OnEnable() { Setup(); }

void NoGasMiniGame::Setup() {
  RunState::Of(*this).windowActive = true;
  targetCurrSizeX = TargetWidth(lvl);
  if (engine::RectTransform* t = target.Get()) {
    t->SetSizeDelta({targetCurrSizeX, kTargetHeight});
    const float half = targetCurrSizeX / 2.0f;
    t->SetAnchoredPositionX(random().Range(-maxX + half, maxX - half));
  }
  if (engine::RectTransform* p = pointer.Get()) {
    engine::Tweens::Kill(*p);
    p->SetAnchoredPositionX(-maxX);
    engine::Tweens::AnchorPosX(*p, maxX, SweepSeconds(lvl))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  isRunning = true;
  for (size_t i = 0; i < dots.size(); ++i)
    if (engine::Image* dot = dots[i].Get()) dot->SetSprite(static_cast<int>(i) < tryNum ? dotComplete : dotNormal);
}

void NoGasMiniGame::NewGame() {
  lvl = 0;
  tryNum = 0;
}

void NoGasMiniGame::Update() {
  if (!isRunning) return;
  InputController* input = InputController::Instance();
  if (!input) return;
  if (input->Action()) Shoot();
  else if (input->Y()) GiveUp();
}

void NoGasMiniGame::GiveUp() {
  isRunning = false;
  if (engine::RectTransform* p = pointer.Get()) engine::Tweens::Kill(*p);
  RunEvents::Of(*this).miniGameLost.Invoke();
  RunState::Of(*this).windowActive = false;
}

void NoGasMiniGame::Shoot() {
  isRunning = false;
  engine::RectTransform* p = pointer.Get();
  engine::RectTransform* t = target.Get();
  if (p) engine::Tweens::Kill(*p);
  const bool hit = p && t && std::fabs(p->anchoredPosition().x - t->anchoredPosition().x) <= targetCurrSizeX / 2.0f;
  if (!hit) {
    RunEvents::Of(*this).miniGameLost.Invoke();
    RunState::Of(*this).windowActive = false;
    return;
  }
  tryNum += 1;
  if (tryNum >= kHitsToWin) {
    lvl += 1;
    tryNum = 0;
    RunState::Of(*this).windowActive = false;
    RunEvents::Of(*this).miniGameWon.Invoke();
    return;
  }
  Setup();
}

}  // namespace cubedig
