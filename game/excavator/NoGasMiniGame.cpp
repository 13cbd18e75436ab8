/*
 * Runs the timing game one shot at a time: Setup places the target and starts the pointer's sweep,
 * Update polls the input, and Shoot compares the two positions. tryNum counts hits in the current
 * game and lvl counts games won, which sets the difficulty. A hit short of the goal goes back to
 * Setup, while a win, a miss or giving up is reported through RunEvents. RunState's windowActive
 * is held true from Setup until one of those endings.
 */
#include "game/excavator/NoGasMiniGame.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/InputController.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/ui/UiFeedback.h"

namespace cubedig {

// With the default sizes, one won game gives 150 * (1 - 0.2) = 120 and four give 30; five would
// give 0 and are raised to 15. The inner min lets a starting width below 15 stay as authored.
float NoGasMiniGame::TargetWidth(int wonGames) const {
  const float w = targetStartSizeX * (1.0f - targetScaleMultiplier * static_cast<float>(wonGames));
  return std::clamp(w, std::min(kMinTargetWidth, targetStartSizeX), 2.0f * maxX);
}

// Three won games at the default speed give 1.0 - 0.3 = 0.7 s; from eight on the floor of 0.2 s
// holds.
float NoGasMiniGame::SweepSeconds(int wonGames) const {
  return std::max(kMinSweepSeconds, pointerSpeed - 0.1f * static_cast<float>(wonGames));
}

void NoGasMiniGame::OnEnable() { Setup(); }

void NoGasMiniGame::Setup() {
  RunState::Of(*this).windowActive = true;
  missing = false;
  if (engine::Image* b = barImage.Get()) b->SetColor(barColor);
  if (engine::Label* l = missedText.Get()) l->gameObject().SetActive(false);
  targetCurrSizeX = TargetWidth(lvl);
  if (engine::RectTransform* t = target.Get()) {
    t->SetSizeDelta({targetCurrSizeX, kTargetHeight});
    const float half = targetCurrSizeX / 2.0f;
    // Half the width is kept free at each end so that the whole target lies on the bar: at 150
    // wide the centre falls between -155 and 155.
    t->SetAnchoredPositionX(random().Range(-maxX + half, maxX - half));
  }
  if (engine::RectTransform* p = pointer.Get()) {
    // The previous sweep must end first, or two endless tweens would both move the pointer.
    engine::Tweens::Kill(*p);
    p->SetAnchoredPositionX(-maxX);
    engine::Tweens::AnchorPosX(*p, maxX, SweepSeconds(lvl))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  isRunning = true;
  // Dots below tryNum are the hits already made, so a fresh game shows none complete.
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
  // Shooting takes precedence when both inputs arrive in the same frame.
  if (input->Action()) Shoot();
  else if (input->Y()) GiveUp();
}

void NoGasMiniGame::GiveUp() {
  isRunning = false;
  if (engine::RectTransform* p = pointer.Get()) engine::Tweens::Kill(*p);
  // Listeners to a loss run while windowActive is still true; in Shoot a win clears it before its
  // event.
  RunEvents::Of(*this).miniGameLost.Invoke();
  RunState::Of(*this).windowActive = false;
}

void NoGasMiniGame::Shoot() {
  // Cleared first so that Update takes no further shot during the miss beat or after a win.
  isRunning = false;
  engine::RectTransform* p = pointer.Get();
  engine::RectTransform* t = target.Get();
  if (p) engine::Tweens::Kill(*p);
  // Compares centre to centre: with a target 120 wide, the pointer may be up to 60 away on either
  // side, edge included. A missing pointer or target counts as a miss.
  const bool hit = p && t && std::fabs(p->anchoredPosition().x - t->anchoredPosition().x) <= targetCurrSizeX / 2.0f;
  if (!hit) {
    ShowMiss();
    missing = true;
    StartCoroutine(EndAfterMiss());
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
  // Setup comes before ShowHit because it repaints the dots and moves the target; the effects then
  // play on the new state. The dot just earned has index tryNum - 1.
  Setup();
  ShowHit(tryNum - 1);
}

engine::Routine NoGasMiniGame::EndAfterMiss() {
  co_await engine::Wait::Seconds(kMissBeatSeconds);
  // Setup clears the flag, so a game set up again during the beat is not ended by the earlier
  // miss.
  if (!missing) co_return;
  missing = false;
  RunEvents::Of(*this).miniGameLost.Invoke();
  RunState::Of(*this).windowActive = false;
}

void NoGasMiniGame::ShowHit(int dotIndex) {
  if (dotIndex >= 0 && dotIndex < static_cast<int>(dots.size()))
    if (engine::Image* dot = dots[static_cast<size_t>(dotIndex)].Get()) UiFeedback::Punch(dot->transform(), 0.6f, 0.35f);
  if (engine::Image* t = targetImage.Get()) UiFeedback::Flash(*t, engine::Color::White(), targetColor, 0.3f);
}

void NoGasMiniGame::ShowMiss() {
  const engine::Color red(0.86f, 0.16f, 0.14f, 1.0f);
  if (engine::Image* b = barImage.Get()) {
    // Red stays on for the beat: the flash settles on a darker red.
    UiFeedback::Flash(*b, engine::Color(1.0f, 0.35f, 0.3f, 1.0f), red, 0.3f);
  }
  if (engine::RectTransform* b = bar.Get()) UiFeedback::Shake(*b, 16.0f, 0.45f);
  if (engine::Label* l = missedText.Get()) {
    UiFeedback::RiseAndFade(*l, l->text(), {0.0f, 0.0f}, 0.0f, kMissBeatSeconds);
    UiFeedback::Punch(l->transform(), 0.35f, 0.3f);
  }
}

}  // namespace cubedig
