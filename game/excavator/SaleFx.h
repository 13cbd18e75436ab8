#pragma once
// Money the player sees arrive: while a run sells cubes, a few coins fly
// from the tray into the money counter in batches, a "+ amount" rises over
// the tray, and the counter gives a little punch as each coin lands. Only
// presentation: the counter's figure is the selling zone's and the save's
// (the money counter itself), and nothing here runs where no pixels are
// drawn.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace cubedig {

class Money;
class OldGenericRewardAnimator;

class SaleFx : public engine::Component {
 public:
  engine::Ref<Money> money;
  engine::Ref<OldGenericRewardAnimator> animator;
  // Moved over the tray before each batch (a rectangle of the same canvas).
  engine::Ref<engine::RectTransform> origin;
  // Seconds between two batches.
  float interval = 0.45f;

  void Start() override;
  void Update() override;

  // Coins a batch of this much money shows: a handful at most.
  static int CoinsFor(int amount);

 private:
  bool drawn_ = false;
  float shownEarnings_ = 0.0f;
  double nextBatch_ = 0.0;
};

}  // namespace cubedig
