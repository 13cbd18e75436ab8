#pragma once
// A flying coin: it pops out of where it stands to a random point of the
// screen and flies from there into a target, then hides.
//
//   coin.Emit(counterPosition, [] { counter.Punch(); });

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace cubedig {

class MovingFx : public engine::Component {
 public:
  // Its own object's rectangle when not set.
  engine::Ref<engine::RectTransform> m_RectTransform;
  engine::Sequence m_Sequence;

  // Anchored positions, in the coin's parent's space.
  void Emit(engine::Vec2 targetAnchorDestination, std::function<void()> onCompleted);

  void OnDestroy() override;
};

}  // namespace cubedig
