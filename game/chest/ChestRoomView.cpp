/*
 * Runs one visit to the chest room, from laying out the chests to closing the room. Open prepares
 * the grid, the best reward and the keys; OnChestOpened then fetches, collects and reveals a
 * reward for each chest, and ChestHasOpened decides whether to go on, offer the buttons or close.
 * The adapter links the view to the rest of the room, and its reference is checked before each
 * use.
 */
#include "game/chest/ChestRoomView.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/chest/BestRewardArea.h"
#include "game/chest/Chest.h"
#include "game/chest/ChestArea.h"
#include "game/chest/ChestRoomAdapter.h"
#include "game/chest/KeyArea.h"
#include "game/run/HapticType.h"
#include "game/run/RunEvents.h"
#include "game/ui/OldGenericRewardAnimator.h"

namespace cubedig {

void ChestRoomView::Open(const RewardInfo& best) {
  // A close still waiting from the previous visit would otherwise clean and hide the room just
  // opened.
  StopAllCoroutines();
  _lastChestHasOpened = false;
  if (ChestArea* area = chestArea.Get()) area->Fill(chestsMax, *this);
  if (BestRewardArea* b = bestRewardArea.Get()) b->Show(best);
  // Keys left lit at the end of the last visit do not carry over.
  if (KeyArea* keys = keyArea.Get()) keys->ResetKeys(keysMax);
}

void ChestRoomView::OnChestOpened(Chest& chest) {
  currentChest = &chest;
  ChestRoomAdapter* room = adapter.Get();
  const RewardInfo content = room ? room->NextReward() : RewardInfo{};
  RunEvents::Of(engine().activeScene()).hapticRequested.Invoke(HapticType::Small);
  // The reward is fetched before it is collected, and content keeps a copy for the reveal and the
  // burst.
  if (room) room->CollectReward();
  if (room) room->PlayFeedback(chestOpenSound);
  chest.Reveal(content);
  // Cash bursts out of the chest into the money counter (already credited:
  // the burst only shows where it went).
  if (content.rewardType == RewardType::Cash && content.amount > 0)
    if (OldGenericRewardAnimator* burst = OldGenericRewardAnimator::Instance(engine()))
      burst->AnimateCurrency(content.amount, std::clamp(content.amount / 50, 4, 14),
                             chest.GetComponent<engine::RectTransform>(), nullptr, {64.0f, 64.0f}, false, true, {}, {},
                             kBurstDelay, nullptr, 120.0f, content.sprite);
}

void ChestRoomView::ChestHasOpened() {
  ChestArea* area = chestArea.Get();
  KeyArea* keys = keyArea.Get();
  const bool chestsLeft = area && area->AnyAvailable();
  if (chestsLeft) {
    if (keys && !keys->AnyLit())
      if (ChestRoomAdapter* room = adapter.Get()) room->ShowButtons();
    return;
  }
  // Further calls after the last chest must not start a second close.
  if (_lastChestHasOpened) return;
  _lastChestHasOpened = true;
  StartCoroutine(CloseSoon());
}

engine::Routine ChestRoomView::CloseSoon() {
  co_await engine::Wait::Seconds(kCloseDelay);
  if (ChestArea* area = chestArea.Get()) area->Clean();
  if (ChestRoomAdapter* room = adapter.Get()) room->Hide();
}

}  // namespace cubedig
