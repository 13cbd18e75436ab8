/*
 * Shows the result of a run when MessageCenter raises ShowEndScreen, and hides again after either
 * button. ShowScreen switches on the objects for the given mode, fills in the earnings and keeps
 * the two callbacks that the buttons later run. Visibility goes through the canvas group, not by
 * deactivating this component's object.
 */
#include "game/flow/EndScreenView.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/run/MessageCenter.h"
#include "game/ui/CountUpLabel.h"
#include "game/foundation/SingletonMB.h"

namespace cubedig {

void EndScreenView::Start() {
  if (auto* hub = MessageCenter::Instance()) {
    hub_ = hub;
    engine::Ref<EndScreenView> self(this);
    token_ = hub->ShowEndScreen.Subscribe(
        [self](EndScreenMode mode, std::function<void()> rv, std::function<void()> no) {
          if (self) self->ShowScreen(mode, std::move(rv), std::move(no));
        },
        this);
  }
  // The screen starts hidden and stays so until the event arrives.
  Hide();
}

void EndScreenView::OnDestroy() {
  // The token from Start identifies this subscription; without a hub there was none to remove.
  if (auto* hub = static_cast<MessageCenter*>(hub_.Get())) hub->ShowEndScreen.Unsubscribe(token_);
}

void EndScreenView::ShowScreen(EndScreenMode mode, std::function<void()> rvAction,
                               std::function<void()> noThanks) {
  _currentMode = mode;
  // All three sets are cleared first, so nothing from an earlier mode stays visible beside the new
  // one.
  for (auto* list : {&_NoOilObjects, &_LevelCompleteObjects, &_LevelFailedObjects})
    for (auto& o : *list)
      if (o) o->SetActive(false);
  int delta = 0;
  if (auto* gm = GameManager::Instance()) delta = gm->DeltaMoney();
  if (CountUpLabel* count = _earnedCount.Get()) {
    count->suffix = "$";
    count->CountFrom(0, delta);
  } else if (_earnedText) {
    _earnedText->SetText(std::to_string(delta) + "$");
  }
  // Shows twice the earnings: a delta of 150 reads "150$" above and "+300$" here.
  if (_multiplyText) _multiplyText->SetText("+" + std::to_string(2 * delta) + "$");
  // Any mode other than the first two falls to the failed set.
  auto& shown = mode == EndScreenMode::NoOIl          ? _NoOilObjects
                : mode == EndScreenMode::LevelCompelete ? _LevelCompleteObjects
                                                        : _LevelFailedObjects;
  for (auto& o : shown)
    if (o) o->SetActive(true);
  // Stored before the group accepts input, so a press finds the callbacks of this showing.
  RVAction = std::move(rvAction);
  NoThanksAction = std::move(noThanks);
  if (_group) {
    _group->interactable = true;
    _group->blocksRaycasts = true;
    _group->SetAlpha(1.0f);
  }
}

void EndScreenView::OnRVClick() {
  // Copied first: the action may show the screen again and replace it.
  if (auto action = RVAction) action();
  Hide();
}

void EndScreenView::OnNoThanksClick() {
  if (auto action = NoThanksAction) action();
  Hide();
}

void EndScreenView::Hide() {
  if (!_group) return;
  // Transparency alone would still let the buttons catch touches, so input is switched off as
  // well.
  _group->interactable = false;
  _group->blocksRaycasts = false;
  _group->SetAlpha(0.0f);
}

}  // namespace cubedig
