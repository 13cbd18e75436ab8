/*
 * Takes a chest from a click to its reward. OnClick spends the key and starts the lid, the
 * visual's trigger calls back into OnOpened, and that passes the chest to the room view; Reveal
 * then shows the reward it is given. Setup has to run first, since clicks are ignored without a
 * room view and its key area.
 */
#include "game/chest/Chest.h"

#include "engine/ui/Button.h"
#include "game/chest/ChestHidder.h"
#include "game/chest/ChestRoomView.h"
#include "game/chest/ChestVisual.h"
#include "game/chest/KeyArea.h"

namespace cubedig {

void Chest::Setup(ChestRoomView& view, float startDelay) {
  _chestRoomView = &view;
  isOpen = false;
  rewarded_ = false;
  _content = {};
  if (ChestHidder* old = _chestHidder.Get()) engine().Destroy(&old->gameObject());
  _chestHidder = nullptr;
  if (engine::Button* b = _button.Get()) {
    // Chests are reused, so the last visit's listener has to go, or one click would call OnClick
    // twice.
    b->onClick.RemoveAllListeners();
    engine::Ref<Chest> self(this);
    b->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
    b->SetInteractable(true);
  }
  if (ChestVisual* v = chestVisual.Get()) {
    engine::Ref<Chest> self(this);
    if (v->trigger)
      v->trigger->onOpened = [self] {
        if (self) self->OnOpened();
      };
    v->ResetVisual();
    v->StartIdle(startDelay);
  }
}

void Chest::OnClick() {
  ChestRoomView* view = _chestRoomView.Get();
  KeyArea* keys = view ? view->keyArea.Get() : nullptr;
  if (isOpen || !keys || !keys->AnyLit()) return;
  isOpen = true;
  if (!keys->UseAKey()) return;
  if (engine::Button* b = _button.Get()) {
    b->onClick.RemoveAllListeners();
    b->SetInteractable(false);
  }
  if (ChestVisual* v = chestVisual.Get()) {
    v->StopIdle();
    v->Open();
  } else {
    // With no visual there is no lid animation to report back, so the chest reports itself open.
    OnOpened();
  }
}

void Chest::OnOpened() {
  // One opening, one reward, however often the event fires.
  if (!isOpen || rewarded_) return;
  // Set before the call, so an event raised while the room reacts is already refused.
  rewarded_ = true;
  if (ChestRoomView* view = _chestRoomView.Get()) view->OnChestOpened(*this);
}

void Chest::Reveal(const RewardInfo& content) {
  _content = content;
  const engine::Prefab& look = content.amount < 2 ? chestHidderBig : chestHidderText;
  // Without a template only the picture is lost; _content is already stored.
  if (!look.build) return;
  engine::GameObject& go = engine().Instantiate(look, &transform());
  _chestHidder = go.GetComponent<ChestHidder>();
  if (ChestHidder* h = _chestHidder.Get()) h->Show(content);
}

void Chest::StopIdle() {
  if (ChestVisual* v = chestVisual.Get()) v->StopIdle();
}

}  // namespace cubedig

namespace cubedig {

void Chest::SetFocused(bool on) {
  if (engine::GameObject* f = focusFrame.Get(); f && f->activeSelf() != on) f->SetActive(on);
}

}  // namespace cubedig
