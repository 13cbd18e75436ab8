#include "game/ui/RVLoadingSprite.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace cubedig {

void RVLoadingSprite::FillIn() {
  if (!buttonRV) buttonRV = gameObject().GetComponent<engine::Button>();
  if (!defaultImage) defaultImage = gameObject().GetComponent<engine::Image>();
}

void RVLoadingSprite::Start() {
  FillIn();
  if (engine::Button* b = buttonRV.Get(); b && !bound_) {
    bound_ = true;
    engine::Ref<RVLoadingSprite> self(this);
    b->onClick.AddListener([self] {
      if (self) self->PrepareCheckRV();
    });
  }
}

void RVLoadingSprite::OnEnable() { PrepareCheckRV(); }

// Hidden mid-wait: the button gets back what the lock found, so that the
// next showing does not take the lock's own "off" for its owner's.
void RVLoadingSprite::OnDisable() {
  const bool wasWaiting = waiting_;
  Cancel();
  if (wasWaiting && handleInteractivity)
    if (engine::Button* b = buttonRV.Get()) b->SetInteractable(restoreInteractable_);
}

void RVLoadingSprite::Cancel() {
  if (waiting_) StopCoroutine(pending_);
  waiting_ = false;
  pending_ = {};
}

void RVLoadingSprite::PrepareCheckRV() {
  // A button its owner had switched off stays off when the lock ends; a
  // press inside the lock keeps what the first one found.
  FillIn();
  if (!waiting_)
    if (engine::Button* b = buttonRV.Get()) restoreInteractable_ = b->interactable();
  Cancel();
  if (engine::Image* icon = defaultImage.Get()) {
    if (!captured_) {
      captured_ = true;
      _defaultSprite = icon->sprite();
      _defaultColor = icon->color();
    }
    icon->transform().SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (handleInteractivity)
    if (engine::Button* b = buttonRV.Get()) b->SetInteractable(false);
  _subscribed = true;
  if (!gameObject().activeInHierarchy()) return;  // OnEnable runs it again when shown
  DoCheckRV();
}

// Every offer of this game is ready at once; the wait only keeps a quick
// second press from counting as a second claim.
void RVLoadingSprite::DoCheckRV() {
  waiting_ = true;
  pending_ = StartCoroutine(Wait());
}

// Real time: a paused game (time scale 0) must not leave the button locked.
engine::Routine RVLoadingSprite::Wait() {
  co_await engine::Wait::RealSeconds(kWaitSeconds);
  waiting_ = false;
  pending_ = {};
  OnRVReady(true);
}

void RVLoadingSprite::OnRVReady(bool) {
  _subscribed = false;
  if (handleInteractivity)
    if (engine::Button* b = buttonRV.Get()) b->SetInteractable(restoreInteractable_);
  if (engine::Image* icon = defaultImage.Get(); icon && captured_) {
    icon->SetSprite(_defaultSprite);
    icon->SetColor(_defaultColor);
    icon->transform().SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

}  // namespace cubedig
