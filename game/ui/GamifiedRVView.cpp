#include "game/ui/GamifiedRVView.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace cubedig {

int GamifiedRVView::ValueAt(float x) {
  if (x < -160.0f) return 1;
  if (x < -60.0f) return 2;
  if (x < 60.0f) return 5;
  if (x < 160.0f) return 2;
  return 1;
}

void GamifiedRVView::OnEnable() {
  caught_ = false;
  answered_ = false;
  StartCoroutine(Swing());
}

void GamifiedRVView::OnDisable() {
  if (tween_.IsActive()) tween_.Kill();
}

// The routine dies with the view; it only ever looks at the view's own
// tween, never at a copy of it.
engine::Routine GamifiedRVView::Swing() {
  float target = kTravel;
  while (Cursor && !caught_) {
    tween_ = engine::Tweens::AnchorPosX(*Cursor, target, kLegSeconds);
    tween_.SetSnapping(true);
    co_await engine::Wait::Until([this] { return caught_ || !tween_.IsActive(); });
    target = -target;
  }
}

int GamifiedRVView::GetValue() const {
  engine::RectTransform* cursor = Cursor.Get();
  return ValueAt(cursor ? cursor->anchoredPosition().x : 0.0f);
}

// One answer per showing: a second press, or "no thanks" after the claim,
// would otherwise pay the multiplied amount again.
bool GamifiedRVView::TakeAnswer() {
  if (answered_) return false;
  answered_ = true;
  return true;
}

void GamifiedRVView::OnRvClick() {
  if (!TakeAnswer()) return;
  // The needle stays where it was caught: the player sees what they won.
  caught_ = true;
  if (tween_.IsActive()) tween_.Kill();
  OnClicked.Invoke(GetValue());
}

void GamifiedRVView::OnNoThanks() {
  if (!TakeAnswer()) return;
  caught_ = true;
  if (tween_.IsActive()) tween_.Kill();
  OnClicked.Invoke(1);
}

}  // namespace cubedig
