/*
 * Runs the menu bubble from its appearance to the reward. A run's end shows it; a run's start
 * hides it and closes the panel. While the feature is on, two endless coroutines swap its picture
 * and move it about. A tap passes through BubbleClicked to ActiveBonus, which draws a bonus,
 * applies it at once and opens the matching panel; the picture on show has no say in that draw.
 */
#include "game/boosters/BubbleBonusManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Shop.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Sell.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/TextExtension.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

// Money is always in the list, so the caller can draw an index without an empty check. The cap is
// tested before the bonus is added: a factor of 2.0 still gets fuel offered and can end at 3.0.
std::vector<BonusType> BubbleBonusManager::Candidates(float multiplicator, bool canUpgrade) {
  std::vector<BonusType> out{BonusType::Money};
  if (multiplicator <= kFuelCap) out.push_back(BonusType::Fuel);
  if (canUpgrade) out.push_back(BonusType::Upgrade);
  return out;
}

// Returns -1 when there are no pictures, which ChangeContent takes as nothing to show. A repeat is
// still possible after the redraws: with two pictures all six draws hit the last one 1 time in 64,
// and with a single picture the result is always 0.
int BubbleBonusManager::NextPicture(int last, int count, engine::Random& random) {
  if (count <= 0) return -1;
  int next = random.Range(0, count);
  for (int i = 0; i < kRedraws && next == last; ++i) next = random.Range(0, count);
  return next;
}

void BubbleBonusManager::Start() {
  fuelMultiplicators = {0.25f, 0.5f, 1.0f};
  if (_bonusHolder && !bonusAnimator) bonusAnimator = _bonusHolder->GetComponent<engine::Animator>();
  if (_bubbleObject && !_bubbleObjectTransform) _bubbleObjectTransform = _bubbleObject->GetComponent<engine::RectTransform>();
  RunEvents& run = RunEvents::Of(*this);
  // The game manager's cycle: shown at the scene's start and after every
  // run, hidden as a run starts.
  engine::Listen(run.OnGameStart, *this, [this] { DisableBubble(); });
  // These listeners stay registered even with the feature off, which is why ShowBubble checks the
  // config again itself.
  engine::Listen(run.OnGameEnd, *this, [this] { ShowBubble(); });
  if (_bubbleObject) _bubbleObject->SetActive(false);
  if (_bonusPanel) _bonusPanel->SetActive(false);
  // Switched off, the bubble never shows: its drift and pictures would
  // only spend the game's random numbers.
  if (!Preloader::LotteryRVConfig.IsEnabled) return;
  ShowBubble();
  StartCoroutine(ChangeContent());
  StartCoroutine(BubbleMove());
}

void BubbleBonusManager::ShowBubble() {
  if (Preloader::LotteryRVConfig.IsEnabled && _bubbleObject) _bubbleObject->SetActive(true);
}

void BubbleBonusManager::DisableBubble() {
  if (_bubbleObject) _bubbleObject->SetActive(false);
  CloseBonusPanel();
}

void BubbleBonusManager::HoldWindow(bool on) {
  // The open panel owns the input, as every other window does: a
  // controller's Action then collects instead of buying the upgrade the
  // menu's focus rests on behind it.
  if (on == windowHeld_) return;
  // Writing the shared flag only on a change matters at a run's start: DisableBubble closes the
  // panel even when it was never open, and must not clear a flag that another window has set.
  windowHeld_ = on;
  RunState::Of(*this).windowActive = on;
}

engine::Routine BubbleBonusManager::ChangeContent() {
  for (;;) {
    // The wait comes before the checks, so each continue below still gives up control and the loop
    // cannot spin within one frame.
    co_await engine::Wait::Seconds(kContentSeconds);
    engine::GameObject* holder = _bonusHolder.Get();
    if (!holder) continue;
    const auto& pictures = holder->transform().children();
    const int next = NextPicture(shown_, static_cast<int>(pictures.size()), random());
    if (next < 0) continue;
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i]->gameObject().SetActive(static_cast<int>(i) == next);
    shown_ = next;
    // Flipping the flag, rather than setting it, gives the animator a change on each new picture.
    if (engine::Animator* anim = bonusAnimator.Get(); anim && anim->gameObject().activeInHierarchy())
      anim->SetBool("Next", !anim->GetBool("Next"));
  }
}

engine::Routine BubbleBonusManager::BubbleMove() {
  for (;;) {
    // No spots: the bubble stays where it was laid out.
    while (_movePoints.empty()) co_await engine::Wait::Seconds(1.0f);
    engine::RectTransform* target = _movePoints[static_cast<size_t>(random().Range(0, static_cast<int>(_movePoints.size())))].Get();
    for (;;) {
      // Waiting before the checks keeps a missing bubble or target from locking the loop: the
      // break leads to a new draw, and that again waits a step. Drawing the spot the bubble
      // already rests on costs one step in the same way.
      co_await engine::Wait::FixedStep();
      engine::RectTransform* bubble = _bubbleObjectTransform.Get();
      if (!bubble || !target) break;
      const engine::Vec2 from = bubble->anchoredPosition(), to = target->anchoredPosition();
      const engine::Vec2 d = to - from;
      const float len = std::hypot(d.x, d.y);
      if (len <= kArrived) break;
      // Moves a fixed length along the line to the target. With d = (3, 4), len is 5 and the
      // factor 0.3 / 5 = 0.06, a move of (0.18, 0.24). The arrival test above has already ruled
      // out a zero len.
      bubble->SetAnchoredPosition(from + d * (std::min(kStep, len) / len));
    }
  }
}

void BubbleBonusManager::BubbleClicked() {
  // ActiveBonus hides the bubble, so a second tap grants nothing until ShowBubble has run again.
  if (!_bubbleObject || !_bubbleObject->activeInHierarchy()) return;
  ActiveBonus();
}

engine::GameObject* BubbleBonusManager::UpgradePanel(UpgradeType type) const {
  switch (type) {
    case UpgradeType::Long: return _longUpgradePanel.Get();
    case UpgradeType::Oil: return _oilUpgradePanel.Get();
    case UpgradeType::Power: return _powerUpgradePanel.Get();
    case UpgradeType::Size: return _sizeUpgradePanel.Get();
  }
  return nullptr;
}

void BubbleBonusManager::ActiveBonus() {
  if (_bonusPanel) _bonusPanel->SetActive(true);
  HoldWindow(true);
  if (_bubbleObject) _bubbleObject->SetActive(false);
  // CloseBonusPanel hides just the outer panel, so the inner one from an earlier bonus is still
  // switched on and has to be cleared here.
  for (const auto* panel : {&_doubleMoneyPanel, &_oilPanel, &_longUpgradePanel, &_oilUpgradePanel, &_powerUpgradePanel,
                            &_sizeUpgradePanel})
    if (*panel) (*panel)->SetActive(false);
  Shop* shop = Shop::Instance();
  const std::vector<UpgradeType> upgrades = shop ? shop->CanSomeUpgrade() : std::vector<UpgradeType>{};
  const std::vector<BonusType> candidates = Candidates(fuelMultiplicator, !upgrades.empty());
  last_ = candidates[static_cast<size_t>(random().Range(0, static_cast<int>(candidates.size())))];
  switch (last_) {
    case BonusType::Fuel: {
      const float m = fuelMultiplicators.empty()
                          ? 1.0f
                          : fuelMultiplicators[static_cast<size_t>(random().Range(0, static_cast<int>(fuelMultiplicators.size())))];
      // Bonuses add up, while the label shows this draw alone: from 1.5 a draw of 0.5 makes the
      // factor 2.0 and the text X1.5. The factor must change before the gauge is told to update.
      fuelMultiplicator += m;
      if (Oil* oil = RunState::Of(*this).currentOilUI.Get()) oil->UpdateValues();
      if (_oilPanel) _oilPanel->SetActive(true);
      if (_oilKfText) _oilKfText->SetText("X" + TextExtension::ShortestFloat(m + 1.0f));
      break;
    }
    case BonusType::Upgrade: {
      // Upgrade is a candidate only when this list has entries, so the shop pointer is set and the
      // draw has at least one index to pick from.
      const UpgradeType type = upgrades[static_cast<size_t>(random().Range(0, static_cast<int>(upgrades.size())))];
      shop->FreeUpgrade(type);
      if (engine::GameObject* panel = UpgradePanel(type)) panel->SetActive(true);
      break;
    }
    case BonusType::Money:
      if (Sell* sell = Sell::PlayerSell(engine())) sell->SetMultyplyer(2.0f);
      if (_doubleMoneyPanel) _doubleMoneyPanel->SetActive(true);
      break;
  }
}

void BubbleBonusManager::CloseBonusPanel() {
  if (_bonusPanel) _bonusPanel->SetActive(false);
  HoldWindow(false);
}

}  // namespace cubedig
