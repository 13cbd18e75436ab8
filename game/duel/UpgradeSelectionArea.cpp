/*
 * Lays out an offer's cards, slides the panel and takes picks for both sides. Call Fill before
 * Show, since the computer's delayed pick draws from ShownItems. Taps and that pick both end in
 * the manager's SelectUpgrade, with true for the player and false for the computer. Hide leaves a
 * waiting pick running; StopPicks cancels it and keeps later offers from sliding in.
 */
#include "game/duel/UpgradeSelectionArea.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/DuelModeManager.h"
#include "game/duel/UpgradeOption.h"

namespace cubedig {

namespace {

void Place(std::vector<engine::Ref<UpgradeOption>>& slots, const std::vector<DuelUpgrade>& cards,
           std::vector<engine::Ref<UpgradeOption>>& shown) {
  // Cards beyond the number of slots are dropped, and so is a card whose slot is null.
  for (size_t i = 0; i < cards.size() && i < slots.size(); ++i) {
    UpgradeOption* slot = slots[i].Get();
    if (!slot) continue;
    slot->Fill(cards[i]);
    slot->gameObject().SetActive(true);
    shown.emplace_back(slot);
  }
}

}  // namespace

void UpgradeSelectionArea::Fill(const std::vector<DuelUpgrade>& rvCards, const std::vector<DuelUpgrade>& cards,
                                bool reminder) {
  if (UpgradeReminder) UpgradeReminder->SetActive(reminder);
  ShownItems.clear();
  for (auto* list : {&Options, &RVOptions})
    for (const auto& slot : *list)
      if (slot) slot->gameObject().SetActive(false);
  Place(Options, cards, ShownItems);
  Place(RVOptions, rvCards, ShownItems);
  if (slotSpacing > 0.0f) {
    // Offsets run evenly about zero: three cards 300 apart sit at -300, 0 and 300, two at -150 and
    // 150.
    const float mid = (static_cast<float>(ShownItems.size()) - 1.0f) / 2.0f;
    for (size_t i = 0; i < ShownItems.size(); ++i)
      if (auto* rect = ShownItems[i]->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({(static_cast<float>(i) - mid) * slotSpacing, rect->anchoredPosition().y});
  }
  playerPicked_ = false;
}

void UpgradeSelectionArea::Slide(float y) {
  engine::RectTransform* v = Visuals.Get();
  if (!v) return;
  engine::Tweens::Kill(*v);
  engine::Tweens::AnchorPosY(*v, y, kSlideSeconds);
}

void UpgradeSelectionArea::Show() {
  if (stopped_) return;
  Slide(kShownY);
  StartCoroutine(OpponentPick());
}

void UpgradeSelectionArea::Hide() {
  if (UpgradeReminder) UpgradeReminder->SetActive(false);
  Slide(kHiddenY);
  for (const auto& go : StartParents)
    if (go) go->SetActive(false);
}

void UpgradeSelectionArea::SetTimer(float t) {
  const bool shown = t > 0.0f && t <= 10.0f;
  if (TimerParent) TimerParent->SetActive(shown);
  // Rounded up, so 9.2 reads 10s and the last fraction of a second still reads 1s.
  if (shown && timerText) timerText->SetText(std::to_string(static_cast<int>(std::ceil(t))) + "s");
}

void UpgradeSelectionArea::PlayerTapped(UpgradeOption& option) {
  // One card per offer: the slots stay live while the panel slides away.
  if (stopped_ || playerPicked_ || option.pickedByOpponent()) return;
  playerPicked_ = true;
  if (DuelModeManager* m = manager.Get()) m->SelectUpgrade(true, option.upgrade);
}

void UpgradeSelectionArea::StopPicks() {
  stopped_ = true;
  StopAllCoroutines();
  // The stopped coroutine can no longer clear this itself.
  pickPending_ = false;
}

engine::Routine UpgradeSelectionArea::OpponentPick() {
  pickPending_ = true;
  co_await engine::Wait::Seconds(random().Range(kPickMin, kPickMax));
  pickPending_ = false;
  if (stopped_ || ShownItems.empty()) co_return;
  // The draw covers each shown slot, including the one the player took.
  UpgradeOption* slot = ShownItems[static_cast<size_t>(random().Range(0, static_cast<int>(ShownItems.size())))].Get();
  if (!slot) co_return;
  slot->MarkPicked();
  // Copied first, so the card stays intact if the call refills the slot.
  const DuelUpgrade card = slot->upgrade;
  if (DuelModeManager* m = manager.Get()) m->SelectUpgrade(false, card);
}

}  // namespace cubedig
