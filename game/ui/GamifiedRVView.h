#pragma once
// The multiplier wheel of a rewarded payout: a needle slides left and right
// over a scale of x1 | x2 | x5 | x2 | x1, and pressing the offer stops it
// and claims the multiplier under it. Declining claims x1. Whoever shows
// the wheel listens to `OnClicked` and hides it.

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace cubedig {

class GamifiedRVView : public engine::Component {
 public:
  static constexpr float kTravel = 220.0f;  // the needle's turning points, +-
  static constexpr float kLegSeconds = 1.0f;

  engine::Ref<engine::RectTransform> Cursor;
  engine::Event<int> OnClicked;

  void OnEnable() override;
  void OnDisable() override;

  // Each answers once per showing (until the view is enabled again).
  void OnRvClick();
  void OnNoThanks();
  bool answered() const { return answered_; }
  int GetValue() const;

  // The multiplier at a needle position.
  static int ValueAt(float x);

 private:
  engine::Routine Swing();
  bool TakeAnswer();
  engine::Tween tween_;
  bool caught_ = false;
  bool answered_ = false;
};

}  // namespace cubedig
